// A career written into the store from a line that says what it holds, for a script to begin with.

#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "missions/tutorial/tutorial.h"
#include "playtest/commands.h"
#include "records/common_record.h"
#include "records/livery.h"
#include "records/nation_record.h"
#include "records/player.h"

namespace dovrask {
namespace {

/// The faces of the crew, seat by seat, so that every prepared career has the same pilots.
constexpr std::array kFaces{402345, 513087, 36721, 271828, 314159, 161803, 141421, 173205, 223606, 264575};

template <NamedEnum E>
std::optional<E> NameIn(std::string_view word) {
    for (const auto& [name, value] : TableOf<E>().All()) {
        if (name == word) return static_cast<E>(value);
    }
    return std::nullopt;
}

int Count(Words& words) {
    const std::string text = words.Text();
    const auto count = ParseInt(text);
    if (!count || *count < 0) throw StepFailed(fmt::format("'{}' is not a count", text));
    return *count;
}

/// Whole, with a full crew of new pilots; the first plane flies, and the rest stay in the base.
void AddPlane(NationRecord& record, eNation nation, std::string_view id) {
    auto plane = std::make_shared<PlayerPlane>();
    plane->prefabID = id;
    if (!plane->GetBody()) throw StepFailed(fmt::format("there is no plane '{}'", id));
    plane->colorID = LiveryForType(NationLivery(nation, HomeClimate(nation)), id);
    plane->state = record.planes.empty() ? ePlaneState::fly : ePlaneState::stayInBase;
    plane->InitUpgrades();
    plane->InitHP();
    plane->InitPilots();
    for (size_t seat = 0; seat < plane->pilotsI.size(); ++seat) {
        if (record.pilots.size() == kFaces.size()) throw StepFailed("a prepared career has no more faces");
        auto pilot = std::make_shared<Pilot>();
        pilot->textureID = kFaces[record.pilots.size()];
        pilot->skills[ToInt(plane->GetPilotTypes()[seat])] = 1;
        plane->pilotsI[seat] = static_cast<int>(record.pilots.size());
        record.pilots.push_back(std::move(pilot));
    }
    record.planes.push_back(std::move(plane));
}

/// Every upgrade that the type can have, at its top level.
void Upgrade(NationRecord& record, std::string_view id) {
    const auto plane = std::ranges::find(record.planes, id, &PlayerPlane::prefabID);
    if (plane == record.planes.end()) throw StepFailed(fmt::format("the career has no '{}' to upgrade", id));
    auto& levels = (*plane)->upgrades.emplace();
    for (int i = 0; i < ToInt(eUpgrade::num); ++i) levels[i] = (*plane)->HaveUpgrade(eUpgrade{i}) ? kMaxLevel : 0;
}

}  // namespace

void SaveCareer(Session&, Words& words) {
    const auto nation = words.Named<eNation>();
    const std::string mode = words.Text();
    if (mode != "advanced" && mode != "basic") throw StepFailed("the mode is advanced or basic");
    const bool advanced = mode == "advanced";

    NationRecord record;
    record.structures = advanced ? std::array{1, 1, 2, 1, 0, 0} : std::array{3, 2, 2, 3, 0, 3};
    record.tutorialStep = ToInt(eTutorial::endTutorialBase);
    // The number that tells one history of careers from another's, drawn as the game draws it unless given.
    std::uint32_t history = Random::Between(1, 30'000'000);
    while (!words.IsEmpty()) {
        const std::string key = words.Text();
        if (key == "history") {
            history = static_cast<std::uint32_t>(Count(words));
        } else if (key == "planes") {
            const std::string ids = words.Text();
            for (const std::string_view id : Split(ids, ',')) AddPlane(record, nation, id);
        } else if (key == "upgraded") {
            const std::string ids = words.Text();
            for (const std::string_view id : Split(ids, ',')) Upgrade(record, id);
        } else if (key == "tokens") {
            const std::string names = words.Text();
            for (const std::string_view name : Split(names, ',')) record.premium.Add(Words(name).Named<eToken>());
        } else if (key == "missions") {
            record.finishedMissions = Count(words);
        } else if (key == "tutorial") {
            record.tutorialStep = ToInt(words.Named<eTutorial>());
        } else if (const auto cash = NameIn<eCash>(key)) {
            record.cash[ToInt(*cash)] = Count(words);
        } else if (const auto building = NameIn<eBuilding>(key)) {
            record.structures[ToInt(*building)] = Count(words);
        } else {
            throw StepFailed(fmt::format("a career holds no '{}'", key));
        }
    }
    if (record.planes.empty()) throw StepFailed("a career needs planes");
    Preferences::SetString(Player::GetSaveKey(nation, advanced), record.ToText());
    // The game writes the record that all careers share with the first of them.
    if (!Preferences::HasKey(Player::GetCommonSaveKey())) {
        CommonRecord common;
        common.saveUID = history;
        Preferences::SetString(Player::GetCommonSaveKey(), common.ToText("1.0"));
    }
}

}  // namespace dovrask
