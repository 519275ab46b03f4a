// What the world and the editor ask about the current mission.

#include <ranges>

#include "campaigns/targets.h"
#include "campaigns/templates.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "missions/generation/mission_generator.h"
#include "world/location/location.h"

namespace dovrask {
namespace {

// Tells the world how the current mission looks and which side holds its town. Questions of
// climate read one table, whose rows must stand in the order of `eCondition`, since the value is
// the index. Questions about targets search the template's tasks from the last to the first, so a
// later task outweighs an earlier one. With no template these give false, zero or none.
struct ClimateLook {
    std::string_view missionMat;
    std::string_view forestP;
    Color townHue;  // its alpha is its strength
};

constexpr ClimateLook kClimates[] = {
    {"MATERIALS_ENGLAND", "FOREST_SUMMER", {1, 1, 1, 0}},
    {"MATERIALS_EUROPE", "FOREST_SUMMER", {1, 1, 1, 0}},
    {"MATERIALS_PACIFIC", "FOREST_PALMS", {1, 1, 1, 0}},
    {"MATERIALS_WINTER", "FOREST_WINTER", {0.95f, 0.98f, 1, 0.6509804f}},
    {"MATERIALS_AFRICA", "FOREST_PALMS", {1, 0.8627451f, 0.6862745f, 0.9f}},
};

constexpr int kNightStyle = 9;
constexpr size_t kRailwaySlot = 3;
constexpr size_t kRoadSlot = 4;

// The default is read anew at each call, so it follows the current mission. Values outside the
// table are clamped: -1 uses the first row and 7 the last.
const ClimateLook& Climate(eCondition climate = MissionGenerator::Current().areaType) {
    return kClimates[std::clamp<int>(ToInt(climate), 0, std::size(kClimates) - 1)];
}

/// The last of the current mission's tasks that passes the test.
template <class Test>
const TaskTemplate* LastTask(Test test) {
    if (!MissionGenerator::Current().missionT) return nullptr;
    for (const TaskTemplate* task : std::views::reverse(MissionGenerator::Current().missionT->tasks)) {
        if (test(*task)) return task;
    }
    return nullptr;
}

/// The side of the last objective whose target is of these types.
eParty PartyOfLast(bool (*isWanted)(eqType)) {
    // A task on a wanted target that is neither offensive nor `protectFriend` tells nothing about
    // sides, so the search goes on to earlier tasks.
    const TaskTemplate* last = LastTask([isWanted](const TaskTemplate& task) {
        return isWanted(task.eType) && (task.IsOffensive() || task.type == eTask::protectFriend);
    });
    return !last ? eParty::none : last->IsOffensive() ? eParty::enemy : eParty::friend_;
}

}  // namespace

Object* MissionGenerator::GetForestPrefab() {
    // Looked up once and kept until a new mission empties it; a prefab that was not found is
    // looked for again at the next call.
    if (!current.forestPrefab) current.forestPrefab = Templates::Find(fmt::format("MISSIONS/{}", Climate().forestP));
    return current.forestPrefab;
}

std::vector<MaterialPtr> MissionGenerator::GetMissionMaterials() {
    const auto* set = Templates::Find<Renderer>(fmt::format("MISSIONS/{}", Climate().missionMat));
    if (!set) Log::ErrorOnce("MissionGenerator: the material set {} is missing", Climate().missionMat);
    return set ? set->Materials() : std::vector<MaterialPtr>();
}

MaterialPtr MissionGenerator::GetRoadMaterial() {
    const std::vector<MaterialPtr> materials = GetMissionMaterials();
    // The set must reach the road's slot even when the railway's is asked for, so a set of four
    // materials gives null for both.
    return materials.size() > kRoadSlot ? materials[current.train ? kRailwaySlot : kRoadSlot] : nullptr;
}

Object* MissionGenerator::GetBridgePrefab() {
    return Templates::Find(current.train ? "BRIDGES/Bridge_steel_train" : "BRIDGES/Bridge_stone_road");
}

Color MissionGenerator::GetTownHue(eCondition climate) {
    return Climate(climate).townHue;
}
int MissionGenerator::GetColorSetup() {
    // Night outweighs the climate. By day climate 0 gives 1, as 0 is kept for a climate out of
    // range.
    return current.nightMission ? kNightStyle : GetColorSetup(ToInt(current.areaType));
}

bool MissionGenerator::IsOurBaseMission() {
    // A custom mission does not count, even with this target, as it names its own location.
    return !current.customMission && LastTask([](const TaskTemplate& task) { return task.eType == eqType::ourBase; });
}

bool MissionGenerator::IsTown() {
    return LastTask([](const TaskTemplate& task) {
        // Not the same test as IsTownEqType: the range ends at `factory` instead of `ourBase`, and
        // `townAA` counts too.
        return (task.eType >= eqType::refinery && task.eType <= eqType::factory) || task.eType == eqType::townAA;
    });
}

eqType MissionGenerator::GetTownType() {
    const TaskTemplate* last = LastTask([](const TaskTemplate& task) { return IsTownEqType(task.eType); });
    return last ? last->eType : eqType{};
}

eParty MissionGenerator::GetTownParty() {
    return PartyOfLast(IsTownEqType);
}

eParty MissionGenerator::GetTownBridgeParty() {
    // The town decides first. Only without one do convoys, bridges and trains count, so a mission
    // that just protects a bridge gives `friend_`.
    if (const eParty party = GetTownParty(); party != eParty::none) return party;
    return PartyOfLast([](eqType target) {
        return target == eqType::convoyAmmo || target == eqType::convoyFuel || target == eqType::bridge ||
               TargetOf(target).group == eTargetGroup::train;
    });
}

}  // namespace dovrask
