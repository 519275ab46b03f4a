/*
 * Turns plane types, owned planes and their upgrades into text for display. Captions and Values
 * build two columns that are read side by side, so their lines must keep the same order and
 * number. Base figures come from the parts found under the plane's body, and upgrade levels from
 * the player's own plane. Nothing is stored between calls.
 */
#include "career/hangar/plane_sheet.h"

#include "engine/core/strings.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/language/trl.h"
#include "records/player.h"

namespace dovrask {
namespace {

constexpr float kKilometresAnHour = 3.6f;
// The share of the base ammunition that one upgrade level adds: with 60 rounds, level 2 adds 36.
constexpr float kAmmoPerLevel = 0.3f;

// Rows follow the numbers of eNation, and columns the size from 0 to 3 that GetBombName works out.
constexpr std::string_view kBombNames[][4] = {
    {"100 lbs", "250 lbs", "500 lbs", "1000 lbs"},
    {"100 lbs", "250 lbs", "500 lbs", "1000 lbs"},
    {"FAB-100", "FAB-250", "FAB-500", "FAB-1000"},
    {"SC 100", "SC 250", "SC 500", "SC 1000"},
    {"No.3 (70 lb)", "No.6 (139 lb)", "No.25 (550 lb)", "No.50 (1100 lb)"},
};

// Finds the first part of that kind under the body, even one that is switched off. Callers treat
// null as a plane without the part, except for Hull, which they dereference at once.
template <class T>
const T* Part(const PlaneBody& type) {
    return type.object().GetInChildren<T>(eSearch::includeInactive);
}

std::string Bonus(int amount, std::string_view unit = "") {
    return amount > 0 ? fmt::format("+{}{}", amount, unit) : "";
}

std::string CountOrDash(int count, std::string_view unit = "") {
    return count > 0 ? fmt::format("{}{}", count, unit) : "-";
}

// A cannon set on the body speaks for the whole plane. Without one the barrels of all guns are
// added up, so guns with 2 and 4 barrels give 6.
int Barrels(const PlaneBody& type) {
    if (type.cannon) return type.cannon->barrelsCount;
    int barrels = 0;
    for (const Cannon* gun : type.object().GetAllInChildren<Cannon>(eSearch::includeInactive))
        barrels += gun->barrelsCount;
    return barrels;
}

std::string CrewFigures(const PlayerPlane& plane) {
    std::vector<std::string> lines;
    bool gunnerListed = false;
    int seat = 0;
    for (const ePilotSkill role : plane.GetPilotTypes()) {
        // The seat number advances before any role is skipped, or later roles would be matched
        // with the wrong pilots. Past the first gunner's seat, further gunners add no line.
        const PilotPtr pilot = Player::GetPilot(plane.GetPilotID(seat++));
        if ((role == ePilotSkill::gunner && std::exchange(gunnerListed, true)) || !pilot) continue;
        // Level 1 counts as no bonus here, so the text is made for one level less: a skill of 3 is
        // shown with the percentage of level 2.
        lines.push_back(Trl::Get(fmt::format("tUpgradeD_6_{}", ToInt(role))) + ' ' +
                        PlaneSheet::GetSkillValueText(role, std::max(pilot->GetSkill(role) - 1, 0)));
    }
    return fmt::to_string(fmt::join(lines, "\n"));
}

}  // namespace

std::string PlaneSheet::Captions(const PlaneBody& type) {
    const auto* cannon = Part<Cannon20mm>(type);
    const std::string captions = Trl::GetFormat("tPlaneParams", cannon ? cannon->caliber : 20);
    auto lines = Split(captions, '\n');
    if (Player::basicMode && lines.size() > 2) lines.erase(lines.begin() + 1);  // fuel
    return fmt::to_string(fmt::join(lines, "\n"));
}

std::string PlaneSheet::Values(const PlaneBody& type, const PlayerPlane* owned) {
    const Hull& hull = *Part<Hull>(type);
    // A null owned plane means a type that is only being looked at: all its levels are 0, so the
    // bonuses come out empty.
    const auto level = [owned](eUpgrade upgrade) { return owned ? owned->GetUpgrade(upgrade) : 0; };
    const auto* cannon = Part<Cannon20mm>(type);
    const auto* rockets = Part<RocketBay>(type);
    const auto* bombs = Part<BombBay>(type);
    const auto* torpedoes = Part<TorpedoBay>(type);
    const int extraAmmo = cannon ? static_cast<int>(level(eUpgrade::cannonAmmp20mm) * cannon->ammo * kAmmoPerLevel) : 0;

    // The order is that of the caption lines, with empty strings for the gaps between groups. A
    // part that is absent still gives a dash, since leaving out its line would shift those below
    // it.
    std::vector<std::string> lines{
        std::to_string(type.pilotType.size()),
        std::to_string(owned ? owned->GetFuel() : type.GetFuel(0)),
        "",
        fmt::format("{}km/h", static_cast<int>(type.maxSpeed * kKilometresAnHour)),
        fmt::format("{}°{}", type.climbAngle, Bonus(3 * level(eUpgrade::enginePower), "°")),
        fmt::format("{}{}s", type.overdrive, Bonus(level(eUpgrade::engineCooling))),
        owned && owned->IsDamaged() ? fmt::format("{}/{}", owned->HP, hull.maxHP) : std::to_string(hull.maxHP),
        fmt::format("{}{}", hull.armor, Bonus(level(eUpgrade::armor))),
        "",
        CountOrDash(Barrels(type), "x"),
        cannon ? fmt::format("{}x {}{}", cannon->barrelsCount, cannon->ammo, Bonus(extraAmmo)) : "-",
        CountOrDash(rockets ? rockets->rockets : 0),
        CountOrDash(bombs ? bombs->kg : 0, " kg"),
        CountOrDash(torpedoes ? torpedoes->torpedos : 0),
    };
    // Drops the fuel line, as Captions does, to keep the two columns level.
    if (Player::basicMode) lines.erase(lines.begin() + 1);
    return fmt::to_string(fmt::join(lines, "\n"));
}

StateLine PlaneSheet::State(const PlayerPlane& plane) {
    // Damage comes first: a damaged plane without pilots is shown as damaged, with its repair
    // cost.
    if (plane.state != ePlaneState::damaged && !plane.HasPilots()) {
        return {Trl::Get("tPlaneState_noPilots"), {1, 0.9f, 0.5f}};
    }
    constexpr Color kColors[] = {kWhite, {0.7f, 1, 0.7f}, {1, 0.7f, 0.7f}};
    return {Trl::GetFormat(fmt::format("tPlaneState_{}", ToInt(plane.state)), plane.RepairCost()),
            kColors[ToInt(plane.state)]};
}

std::string PlaneSheet::GetBombName(eNation nation, eMissile bomb) {
    if (bomb == eMissile::torpedo) return Trl::Get("tTorpedo");
    // The last comparison is used as a number: a medium bomb gives 1, and whatever is left gives
    // 0, the smallest.
    const int size = bomb == eMissile::bombHuge ? 3 : bomb == eMissile::bombBig ? 2 : bomb == eMissile::bombMed;
    // A nation number outside the table falls back to the row of eNation::en.
    return std::string(kBombNames[ToInt(nation < eNation::num ? nation : eNation::en)][size]);
}

std::string PlaneSheet::LoadoutText(const Loadout& loadout) {
    std::vector<std::string> lines;
    if (loadout.bombs > 0)
        lines.push_back(fmt::format("{}x {}", loadout.bombs, GetBombName(Player::nation, loadout.bombType)));
    if (loadout.rockets > 0) lines.push_back(fmt::format("{}x {}", loadout.rockets, Trl::Get("tRocket")));
    return lines.empty() ? Trl::Get("tNoLoadout") : fmt::to_string(fmt::join(lines, "\n"));
}

std::string PlaneSheet::UpgradeTitle(const PlayerPlane& plane, eUpgrade upgrade) {
    std::string title = Trl::Get(fmt::format("tUpgrade_{}", ToInt(upgrade)));
    if (upgrade == eUpgrade::armor && plane.CanUpgrade(upgrade))
        title += fmt::format(" {}%", 10 * (plane.GetUpgrade(upgrade) + Part<Hull>(*plane.GetBody())->armor));
    return title;
}

std::string PlaneSheet::UpgradeFigures(const PlayerPlane& plane, eUpgrade upgrade) {
    // The value num is no upgrade but stands for the crew, so it has to be caught before
    // CanUpgrade is asked.
    if (upgrade == eUpgrade::num) return CrewFigures(plane);
    if (!plane.CanUpgrade(upgrade)) return "";
    if (upgrade == eUpgrade::armor) return Trl::Get("tNextUpgrade") + " +10%";
    const PlaneBody& type = *plane.GetBody();
    // Gives the present figure and what the next level adds: a climb angle of 40 at level 2 reads
    // 46° + 3°. First value and step are cut to whole numbers before they are combined.
    const auto figures = [&](float first, float step, std::string_view unit) {
        const int each = static_cast<int>(step);
        const int now = static_cast<int>(first) + each * plane.GetUpgrade(upgrade);
        return fmt::format("{}{} + {}{}", now, unit, each, unit);
    };
    switch (upgrade) {
        case eUpgrade::enginePower: return figures(type.climbAngle, 3, "°");
        case eUpgrade::engineCooling: return figures(type.overdrive, 1, "s");
        case eUpgrade::handling: {
            // Half the turn speed, cut to a whole number: a turn speed of 7 gives a step of 3, so
            // level 1 reads 38°/s + 3°/s.
            const int step = type.turnSpeed / 2;
            return figures(5 * type.turnSpeed, step, "°/s");
        }
        case eUpgrade::cannonAmmp20mm:
            // The plane must carry a Cannon20mm to get here, as both lookups are dereferenced
            // unchecked.
            return figures(Part<Cannon20mm>(type)->ammo, Part<Cannon20mm>(type)->ammo * kAmmoPerLevel, "");
        default: {
            const Cannon* gun = type.cannon ? type.cannon.Get() : Part<Cannon>(type);
            // The figure is the length of a series: 8 shots with a delay of 0.5 give 4s. Without a
            // gun it starts from 0.
            return figures(gun ? gun->shootDelay * gun->shotsInSeries : 0, 1, "s");
        }
    }
}

std::string PlaneSheet::GetSkillValueText(ePilotSkill skill, int level) {
    // Rows follow ePilotSkill and hold the percentage at level 1 and the gain for each level after
    // it. The first row gives 25 + 15 * 2 = 55% at level 3; level 0 is caught below and gives 0%.
    constexpr std::pair<int, int> kFirstAndStep[] = {{25, 15}, {14, 14}, {33, 13}, {19, 12}};
    const auto [first, step] = kFirstAndStep[ToInt(skill)];
    return fmt::format("{}%", level > 0 ? first + step * (level - 1) : 0);
}

}  // namespace dovrask
