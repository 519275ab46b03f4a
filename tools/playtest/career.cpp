// A career flown mission after mission, with the spending of a plain, sensible player between them, for measuring the
// balance. docs/balance.md gives the policy and the figures that it led to.

#include "playtest/career.h"

#include "career/base/orders.h"
#include "career/hangar/player_planes.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "missions/generation/mission_generator.h"
#include "missions/generation/task.h"
#include "missions/sortie/mission.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/screen_reader.h"
#include "records/achievements.h"
#include "records/livery.h"
#include "records/player.h"
#include "records/prices.h"

namespace dovrask {
namespace {

constexpr float kLongestMission = 900;  // seconds; a mission still open after this is given up
/// The gold that the first hangar costs, as the buildings' window lists it.
constexpr int kHangar = 50;
constexpr int kChoiceDefence = 0, kChoiceAttack = 1, kChoiceNaval = 2;

bool Has(std::string_view path) {
    const Object* found = Scene::Find(path);
    return found && found->IsActive();
}

bool Shows(std::string_view text) {
    return std::ranges::any_of(VisibleTexts(), [text](const VisibleText& seen) { return seen.text == text; });
}

void Do(Session& game, std::string_view line) {
    Words words(line);
    try {
        RunCommand(game, words);
    } catch (const StepFailed& failure) {
        std::string shown;
        for (const VisibleText& seen : VisibleTexts()) shown += fmt::format(" \"{}\"", seen.text);
        throw StepFailed(fmt::format("{} (at '{}', {} missions finished, showing{})", failure.what(), line,
                                     Player::Career().finishedMissions, shown));
    }
}

/// Closes whatever the staff, the lessons and the achievements have to say, so that the tabs can be reached. The staff
/// speak one after the other, so it waits for a quiet moment.
void HearEveryone(Session& game) {
    for (int quiet = 0, box = 0; quiet < 2 && box < 12; ++box) {
        game.Wait(1.5f);
        ++quiet;
        if (Has("Achievement/Box/Claim")) {
            Do(game, "click Achievement/Box/Claim");
        } else if (Has("Achievement/Box/Close")) {
            Do(game, "click Achievement/Box/Close");
        } else if (Shows("No")) {
            // A mechanic who wants to buy fuel is told no: the fuel is for flying.
            Do(game, "click \"No\"");
        } else if (Shows("OK")) {
            Do(game, "click \"OK\"");
        } else {
            continue;
        }
        quiet = 0;
    }
}

int Seats(std::string_view id) {
    return PlayerPlane::GetPilotsCount(id);
}

bool IsFighter(std::string_view id) {
    return id.size() > 1 && (id[1] == 'f' || id[1] == 's');
}

/// What the player does at the base between missions. Returns what it did, for the record.
class Spending {
public:
    std::string Spend() {
        done.clear();
        ClaimAchievements();
        Repair();
        BuyPlane();
        Crew();
        Upgrade();
        Refuel();
        ChooseWhoFlies();
        Player::Save();
        return done.empty() ? "-" : done;
    }

private:
    void Note(const std::string& what) { done += (done.empty() ? "" : ",") + what; }

    void ClaimAchievements() {
        for (int index; (index = Achievements::FindAchievementToClaim()) >= 0 && Orders::ClaimAchievement(index);) {
            Note(fmt::format("achievement+{}g", Achievements::GetReward(index)));
        }
    }

    void Repair() {
        for (const PlayerPlanePtr& plane : Player::Career().planes) {
            const int cost = plane->RepairCost();
            if (plane->state != ePlaneState::damaged || Orders::Repair(*plane) != eShortage::none) continue;
            plane->state = ePlaneState::fly;
            Note(fmt::format("repair {} {}s", plane->prefabID, cost));
        }
    }

    /// The gold a plane's crew costs to recruit; basic mode delivers it with the plane.
    static int CrewPrice(std::string_view id) {
        return Player::basicMode ? 0 : Seats(id) * Pilot::Recruit(ePilotSkill::gunner)->RecruitPrice();
    }

    /// The dearest type in the shop that is dearer than every owned plane of its kind, and paid for with its crew.
    static std::string BetterPlane(int gold) {
        if (!PlayerPlanes::instance) return "";
        const auto dearestOwned = [](bool fighter) {
            int most = 0;
            for (const PlayerPlanePtr& plane : Player::Career().planes) {
                if (IsFighter(plane->prefabID) == fighter && plane->GetBody())
                    most = std::max(most, plane->GetBody()->price);
            }
            return most;
        };
        std::string best;
        int bestPrice = 0;
        for (const std::string& id : PlayerPlanes::instance->Catalogue()) {
            const PlaneBody& type = *PlayerPlane::GetBody(id);
            const int price = Prices::Plane(type).amount;
            if (type.price <= dearestOwned(IsFighter(id))) continue;
            if (price + CrewPrice(id) > gold || price <= bestPrice) continue;
            best = id;
            bestPrice = price;
        }
        return best;
    }

    /// The cheapest type that would be an improvement, which the gold is saved for.
    static int SavingFor() {
        int least = 0;
        for (int gold = 0; gold <= 2000 && least == 0; gold += 10) {
            const std::string id = BetterPlane(gold);
            if (!id.empty()) least = Prices::Plane(*PlayerPlane::GetBody(id)).amount + CrewPrice(id);
        }
        return least;
    }

    static bool HangarIsFull() {
        return Player::GetPlanesCount() >= Player::GetBuildingsCount(eBuilding::hangar) * Player::planesInHangar;
    }

public:
    /// In advanced mode a plane that is wanted may need a new hangar first, which is built at the base's window.
    static bool WantsHangar() {
        return Player::advancedMode && HangarIsFull() &&
               !BetterPlane(Player::GetGold() - Prices::Building(eBuilding::hangar, {eCash::gold, kHangar}).amount)
                    .empty();
    }

    static int SilverReserve() { return 2 * Player::BaseCost() + 100; }

private:
    void BuyPlane() {
        // Basic mode builds whatever the new plane needs with it.
        if (Player::advancedMode && HangarIsFull()) return;
        const std::string best = BetterPlane(Player::GetGold());
        if (best.empty()) return;
        const int price = Prices::Plane(*PlayerPlane::GetBody(best)).amount;
        if (Orders::BuyPlane(best, LiveryForType(PlayerPlanes::instance->newPlaneColorID, best)) != eShortage::none)
            return;
        Note(fmt::format("buy {} {}g", best, price));
    }

    /// Seats the idle pilots, and recruits for the seats that are still empty while the barracks have room.
    void Crew() {
        for (const PlayerPlanePtr& plane : Player::Career().planes) {
            if (plane->pilotsI.empty()) plane->InitPilots();
            for (int seat = 0; seat < std::ssize(plane->pilotsI); ++seat) {
                if (plane->pilotsI[seat] >= 0) continue;
                const int idle = IdlePilot();
                if (idle >= 0) {
                    plane->SetPilot(seat, idle);
                    continue;
                }
                const ePilotSkill role = plane->GetPilotTypes()[seat];
                const PilotPtr recruit = Pilot::Recruit(role);
                if (Orders::Recruit(recruit, false) != eShortage::none) continue;
                plane->SetPilot(seat, Player::GetPilotIndex(recruit.get()));
                Note(fmt::format("recruit {}g", recruit->RecruitPrice()));
            }
        }
    }

    static int IdlePilot() {
        for (int index = 0; index < Player::GetPilotsCount(); ++index) {
            const PilotPtr pilot = Player::GetPilot(index);
            if (pilot && !pilot->IsWounded() && !Player::GetPlayerPlaneWithPilot(*pilot)) return index;
        }
        return -1;
    }

    /// The cheapest level that is left, on a plane that flies, while the silver leaves enough for upkeep and repairs.
    void Upgrade() {
        for (int bought = 0; bought < 3; ++bought) {
            PlayerPlanePtr chosen;
            eUpgrade what{};
            int least = std::numeric_limits<int>::max();
            for (const PlayerPlanePtr& plane : Player::Career().planes) {
                for (int i = 0; i < ToInt(eUpgrade::num); ++i) {
                    const eUpgrade upgrade{i};
                    if (!plane->HaveUpgrade(upgrade) || !plane->CanUpgrade(upgrade)) continue;
                    const int level = plane->GetUpgrade(upgrade);
                    if (level < least) std::tie(chosen, what, least) = std::tie(plane, upgrade, level);
                }
            }
            if (!chosen) return;
            const Price price = Prices::Upgrade(least);
            // Silver is kept for upkeep and repairs, and gold for the next plane.
            const int reserve = price.currency == eCash::silver ? SilverReserve() : SavingFor();
            if (Player::GetCash(price.currency) < price.amount + reserve) return;
            if (Orders::Upgrade(*chosen, what, false) != eShortage::none) return;
            Note(fmt::format("upgrade {} {} {}{}", chosen->prefabID, NameOf(what), price.amount,
                             price.currency == eCash::gold ? "g" : "s"));
        }
    }

    /// Buys fuel for the next mission with silver, and with gold when the silver is gone.
    void Refuel() {
        const int wanted = AllFuel();
        int bought = 0;
        while (Player::GetFuel() < wanted) {
            const bool silver = Player::GetSilver() >= 5 + Player::BaseCost();
            if (Player::Exchange(silver ? eExchange::silverToFuel : eExchange::goldToFuel) != eShortage::none) break;
            ++bought;
        }
        if (bought > 0) Note(fmt::format("fuel x{}", bought));
    }

    static int AllFuel() {
        for (const PlayerPlanePtr& plane : Player::Career().planes) {
            if (plane->state == ePlaneState::stayInBase && plane->HasPilots()) plane->state = ePlaneState::fly;
        }
        return Player::GetFuelAmountForPlanes();
    }

    /// Whatever is whole and crewed flies, the thirstiest staying behind while the fuel is short.
    void ChooseWhoFlies() {
        while (Player::GetFuelAmountForPlanes() > Player::GetFuel()) {
            PlayerPlanePtr thirstiest;
            for (const PlayerPlanePtr& plane : Player::Career().planes) {
                if (plane->WillFly() && (!thirstiest || plane->GetFuel() > thirstiest->GetFuel())) thirstiest = plane;
            }
            if (!thirstiest) break;
            thirstiest->state = ePlaneState::stayInBase;
            Note(fmt::format("grounded {}", thirstiest->prefabID));
        }
    }

    std::string done;
};

/// The kinds take turns, but for an attack, which pays extra fuel, when the fuel would not last two more missions, and
/// a defence, which pays extra silver, when the silver would not pay the upkeep twice.
int ChooseKind(int mission) {
    if (Player::advancedMode && Player::GetFuel() < 2 * Player::GetFuelAmountForPlanes()) return kChoiceAttack;
    if (Player::advancedMode && Player::GetSilver() < 2 * Player::BaseCost()) return kChoiceDefence;
    return std::array{kChoiceDefence, kChoiceAttack, kChoiceNaval}[mission % 3];
}

std::string Targets() {
    std::vector<std::string> listed;
    for (const Task& task : MissionGenerator::Current().tasks) {
        if (task.type == eTask::ignoreEnemy) continue;
        listed.push_back(fmt::format("{}:{}x{}", NameOf(task.type), NameOf(task.eType), task.num));
    }
    return listed.empty() ? "-" : fmt::format("{}", fmt::join(listed, "+"));
}

struct Flown {
    std::string outcome = "lost";
    std::string why = "-";
    int kills = 0;
    std::array<int, 4> reward{};
    int upkeep = 0;
};

/// Flies until the mission ends, and leaves it.
Flown FlyMission(Session& game, bool idle) {
    Flown flown;
    const float end = Time::Now() + kLongestMission;
    while (Time::Now() < end && !Has("Success/Claim") && !Has("Failure/Leave")) {
        if (Has("Question/Home")) {
            Do(game, "click Question/Home");
            continue;
        }
        if (!idle && PlaneSteering::GetPlane() && Time::Scale() > 0) {
            Fly(game, std::max(end - Time::Now(), 1.0f));
        } else {
            game.Wait(1);
        }
    }
    flown.kills = Mission::GetKillsCount();
    if (Has("Success/Claim")) {
        flown.outcome = "won";
        flown.reward = MissionGenerator::Current().reward;
        flown.upkeep = Player::advancedMode ? Player::BaseCost() : 0;
        Do(game, "click Success/Claim");
    } else if (Has("Failure/Leave")) {
        if (const Object* reason = Scene::Find("Failure/Reason")) flown.why = reason->Get<TextMesh>()->text;
        Do(game, "click Failure/Leave");
    } else {
        flown.outcome = "unended";
        Do(game, "key Escape");
        Do(game, "click \"Abort mission\"");
        Do(game, "click \"Yes\"");
    }
    if (!game.WaitUntil([] { return Scene::Is("base"); }, 60)) throw StepFailed("the base did not come back");
    return flown;
}

void PrintHeader() {
    fmt::print(
        "career\tmission\tcampaign\tkind\ttargets\toutcome\tkills\treward\tupkeep\tgold\tsilver\tfuel\trep\t"
        "planes\tspent\twhy\n");
}

void Career(Session& game, Words& words) {
    const int missions = static_cast<int>(words.Number());
    const bool idle = words.Accept("idle");
    const std::string career = fmt::format("{}-{}", Player::GetNationID(), Player::advancedMode ? "advanced" : "basic");
    if (!Scene::Is("base")) throw StepFailed("a career begins at the base");
    PrintHeader();
    Spending spending;
    for (int mission = 1; mission <= missions; ++mission) {
        HearEveryone(game);
        if (Spending::WantsHangar()) {
            Do(game, "click Tabs/Buildings");
            game.Wait(1);
            Do(game, "click Building0/Build");
            game.Wait(1);
            HearEveryone(game);
            Do(game, "click Buildings/Page/Close");
            game.Wait(1);
        }
        const std::string spent = spending.Spend();
        HearEveryone(game);
        if (!std::ranges::any_of(Player::Career().planes, &PlayerPlane::WillFly)) {
            fmt::print("{}\t{}\t-\t-\t-\tgrounded\t0\t-\t0\t{}\t{}\t{}\t{}\t{}\t{}\t-\n", career, mission,
                       Player::GetGold(), Player::GetSilver(), Player::GetFuel(), Player::GetExp(),
                       Player::GetPlanesCount(), spent);
            return;
        }
        Do(game, "click Tabs/Mission");
        game.Wait(1);
        const bool chosen = Has("Choice/Page/Kind0");
        const int kind = ChooseKind(mission);
        if (chosen) Do(game, fmt::format("click Choice/Page/Kind{}", kind));
        game.Wait(1);
        Do(game, "click Briefing/Page/Start");
        if (!game.WaitUntil([] { return Scene::Is("mission"); }, 60)) throw StepFailed("the mission did not load");
        game.Wait(2);
        const std::string campaign = fmt::format("{}", MissionGenerator::Current().campaignID);
        const std::string targets = Targets();
        const Flown flown = FlyMission(game, idle);
        fmt::print("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", career, mission, campaign,
                   chosen ? std::to_string(kind) : "-", targets, flown.outcome, flown.kills,
                   fmt::join(flown.reward, "/"), flown.upkeep, Player::GetGold(), Player::GetSilver(),
                   Player::GetFuel(), Player::GetExp(), Player::GetPlanesCount(), spent, flown.why);
        std::fflush(stdout);
    }
}

}  // namespace

std::vector<Command> CareerCommands() {
    return {{"career", Career}};
}

}  // namespace dovrask
