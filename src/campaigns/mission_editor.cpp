/*
 * Holds the rules for missions that players make, and turns such a mission's tasks into templates.
 * There are two separate checks: FindInvalidMission asks whether a mission has enough enemies, an
 * objective and a plane, while WhyUnplayable asks whether its values are ones the game knows and
 * its location can hold. Passing one says nothing about the other. What a location offers comes in
 * through a lookup function, and the planes and enemies allowed follow from the campaign's nation.
 */
#include "campaigns/mission_editor.h"

#include <algorithm>
#include <cmath>

#include "campaigns/custom_campaign_data.h"
#include "campaigns/targets.h"
#include "campaigns/templates.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

// WhyUnplayable compares a mission's plane ids with these lists letter by letter, so removing or
// renaming an entry makes stored campaigns that use it unplayable.
constexpr std::string_view kUsPlanes[] = {"Af__F4F_Wildcat",   "Ab__SBD_Dauntless",      "As__F4U_Corsair",
                                          "As__F6F_Hellcat",   "Ab__SB2C_Helldiver",     "As__P51_Mustang",
                                          "As__P38_Lightning", "Ab__A20_Havoc",          "Ab__B25_Mitchell",
                                          "Ab__PBY_Catalina",  "Ab__B17_FlyingFortress", "Ab__B29_Superfortress"};
constexpr std::string_view kEnPlanes[] = {"Ef__Hurricane",  "Eb__Blenheim",     "Ef__Hurricane_II", "Ef__Spitfire",
                                          "Ef__Spitfire_V", "Ef__Spitfire_IX",  "Ef__Meteor",       "Es__Typhoon",
                                          "Es__Tempest",    "Eb__BeaufighterT", "Eb__Beaufighter",  "Eb__Mosquito",
                                          "Eb__Wellington", "Eb__Lancaster",    "Eb__Halifax"};
constexpr std::string_view kRusPlanes[] = {"Rs__Polikarpow", "Rb__JER2", "Rs__Yak_9", "Rs__Lagg3", "Rs__MIG3",
                                           "Rs__La_5FN",     "Rs__IL2",  "Rs__IL2M",  "Rb__IL10",  "Rb__PE2",
                                           "Rb__SB2",        "Rb__IL4",  "Rb__Pe_8"};
constexpr std::string_view kGerPlanes[] = {"Gf__BF109_E4",   "Gb__Hs129",    "Gs__FW_190", "Gs__BF110", "Gb__Stuka",
                                           "Gb__Stuka_G",    "Gf__BF109_G6", "Gs__Do335",  "Gs__Me262", "Gs__MC202",
                                           "Gb__Dornier17z", "Gb__He111",    "Gb__Fw_200"};
constexpr std::string_view kJapPlanes[] = {"Jf__Ki27", "Jb__B5N",  "Jf__Ki43", "Jf__J2M", "Jf__A6M",
                                           "Jf__Ki45", "Js__Ki61", "Jb__D3A",  "Jb__G4M", "Jb__G8N"};

/// The structures that count as so many enemies, however many the task names.
bool IsStructure(eqType target) {
    using enum eqType;
    return target == refinery || target == storage || target == fuelTank || target == airfield ||
           target == headquaters || target == coalMine;
}

/// Per unit and wave.
int UnitValue(eqType target) {
    using enum eqType;
    // Targets that are not listed are worth 0 and add nothing to a mission's tally.
    switch (target) {
        case fighter:
        case hBomber:
        case tBomber:
        case tank:
        case static_aa:
        case vehicle_aa:
        case convoyAmmo:
        case convoyFuel:
        case convoyTanks:
        case cutter:
        case ship:
        case townAA: return 1;
        case destroyer:
        case cruiser: return 2;
        case carrier: return 3;
        default: return 0;
    }
}

template <class E>
bool InRange(E value, E first, E last) {
    // Both ends count as inside. The comparison is on the numbers because an enum read from text
    // can hold a value that has no enumerator.
    return ToInt(value) >= ToInt(first) && ToInt(value) <= ToInt(last);
}

}  // namespace

bool MissionEditor::IsOpen() {
    return Scene::Is("editor");
}

// Carries over the tasks alone; location, weather and planes are not part of the result. Each call
// creates a new root object, and the reference returned is to the component on it.
MissionTemplate& MissionEditor::FillMissionTemplate(const CustomMissionData& mission) {
    Object& root = Object::Create("customMission");
    MissionTemplate& made = root.Add<MissionTemplate>();
    for (const CustomMissionTask& given : mission.tasks) {
        // The child's name is the number of tasks so far, so the children are called "0", "1" and
        // so on in task order.
        TaskTemplate& task = Object::Create(std::to_string(made.tasks.size()), &root).Add<TaskTemplate>();
        task.type = given.type;
        task.eType = given.eqType;
        task.num = given.count;
        task.waves = given.waves;
        made.tasks.emplace_back(task);
    }
    return made;
}

// The spans refer to the constant arrays above, so they stay valid for the whole run. An unlisted
// nation gets an empty span.
std::span<const std::string_view> MissionEditor::PlanesOf(eNation nation) {
    switch (nation) {
        case eNation::us: return kUsPlanes;
        case eNation::en: return kEnPlanes;
        case eNation::rus: return kRusPlanes;
        case eNation::ger: return kGerPlanes;
        case eNation::jap: return kJapPlanes;
        default: return {};
    }
}

bool MissionEditor::IsTaskUsingObjectsCount(eqType target) {
    // This relies on the order of eqType: a kind declared between bridge and ourBase has no count
    // of its own, apart from townAA. A new enumerator placed in that stretch falls under the same
    // rule.
    return !(target >= eqType::bridge && target <= eqType::ourBase) || target == eqType::townAA;
}

bool MissionEditor::IsTaskUsingWavesCount(eqType target) {
    return target == eqType::fighter || target == eqType::hBomber || target == eqType::tBomber;
}

bool MissionEditor::IsTaskValidInLocation(eqType target, const LocationFeatures& location) {
    // Planes fit anywhere, while the other groups need a feature of the location. Some share one:
    // balloons and ground targets both need tanks, convoys and trains both need the road. A group
    // not listed fits nowhere.
    switch (TargetOf(target).group) {
        case eTargetGroup::planes: return true;
        case eTargetGroup::baloons:
        case eTargetGroup::ground: return location.tanks;
        case eTargetGroup::convoy:
        case eTargetGroup::train: return location.road;
        case eTargetGroup::boats: return location.boats;
        case eTargetGroup::ships: return location.ships;
        case eTargetGroup::bridge: return location.bridge;
        case eTargetGroup::town: return location.town;
        default: return false;
    }
}

int MissionEditor::EnemyValue(const CustomMissionTask& task) {
    // Structures are settled first, as their value ignores count and waves. For the rest, 3
    // destroyers in 2 waves make 2 * 3 * 2 = 12.
    if (IsStructure(task.eqType)) return activeEnemiesCountInStructures;
    return UnitValue(task.eqType) * task.count * task.waves;
}

void MissionEditor::SetTaskEqType(CustomMissionTask& task, eqType target) {
    // Numbers that the new target does not use go back to 1, or leftovers would still multiply in
    // EnemyValue. Turning 4 fighters in 3 waves into a bridge leaves one bridge in one wave.
    if (!IsTaskUsingObjectsCount(target)) task.count = 1;
    if (!IsTaskUsingWavesCount(target)) task.waves = 1;
    task.eqType = target;
}

std::optional<MissionEditor::InvalidMission> MissionEditor::FindInvalidMission(const CustomCampaignData& campaign,
                                                                               const CustomMissionData* only) {
    for (const auto& mission : campaign.missions) {
        // With `only` set, the other missions are passed over; if it is not in the campaign,
        // nothing is reported.
        if (only && mission.get() != only) continue;
        int main = 0;
        int secondary = 0;
        bool objective = false;
        for (const CustomMissionTask& task : mission->tasks) {
            // Protecting a friend counts as an objective but adds nothing to either sum.
            objective |= task.type == eTask::destroyEnemy || task.type == eTask::protectFriend;
            // Destroying 4 fighters in 2 waves gives a main sum of 8. An ignoreEnemy task with 3
            // cruisers in one wave adds 6 to the secondary sum, for a total of 14.
            if (task.type == eTask::destroyEnemy) main += EnemyValue(task);
            if (task.type == eTask::ignoreEnemy) secondary += EnemyValue(task);
        }
        // All four conditions have to hold, and the first mission that misses one ends the search.
        if (objective && main >= minMainTaskActiveEnemiesOnMissionCount &&
            main + secondary >= minTotalActiveEnemiesOnMissionCount && !mission->planes.empty()) {
            continue;
        }
        return InvalidMission{mission->missionName.GetEditorText(), main + secondary, main};
    }
    return std::nullopt;
}

std::string MissionEditor::InvalidMissionMessage(const InvalidMission& invalid) {
    // The difference between the two limits is what other enemies must add when the main tasks
    // only just reach their own minimum. The order of the values has to suit the placeholders of
    // the translated text.
    return Trl::GetFormat("tEditorInvalidMissionInfo", invalid.name, minTotalActiveEnemiesOnMissionCount,
                          minMainTaskActiveEnemiesOnMissionCount,
                          minTotalActiveEnemiesOnMissionCount - minMainTaskActiveEnemiesOnMissionCount, invalid.total,
                          invalid.main);
}

// An empty text means that no objection was found; otherwise it is the first one met.
std::string MissionEditor::WhyUnplayable(const CustomCampaignData& campaign, const LocationLookup& features) {
    // The nation comes first because the enemies and planes that a mission may use are derived
    // from it.
    if (!InRange(campaign.nation, eNation::us, eNation::jap)) return "its nation is unknown";
    if (std::ssize(campaign.missions) > maxMissionsInCampaign) return "it has too many missions";
    for (const auto& mission : campaign.missions) {
        std::string why = WhyUnplayable(campaign, *mission, features);
        if (!why.empty()) return why;
    }
    return "";
}

std::string MissionEditor::WhyUnplayable(const CustomCampaignData& campaign, const CustomMissionData& mission,
                                         const LocationLookup& features) {
    // The lookup is called only for an id within the limits, and only if one was given. Without a
    // lookup, each mission is refused as having no location.
    const auto location = mission.locationID >= locationFirstIdx && mission.locationID <= maxLocationAll && features
                              ? features(mission.locationID)
                              : std::nullopt;
    if (!location) return fmt::format("there is no location {}", mission.locationID);
    // Parse keeps these kinds as written, so a text with weather 7 gets this far and is refused
    // here, 6 being the last one known.
    if (!InRange(mission.terrainHeightType, eTerrainH{0}, CustomMissionData::kCustomHeights) ||
        !InRange(mission.terrainCondition, eCondition::england, eCondition::desert) ||
        !InRange(mission.weatherType, eWeather{0}, CustomMissionData::kNight)) {
        return "its terrain or weather is unknown";
    }
    // The heights matter only under this type, so values left over under another one are not held
    // against the mission. Infinities and NaN both fail the test.
    if (mission.terrainHeightType == CustomMissionData::kCustomHeights &&
        !(std::isfinite(mission.customTerrainHeight.x) && std::isfinite(mission.customTerrainHeight.y) &&
          std::isfinite(mission.customTerrainHeight.z))) {
        return "its heights are not numbers";
    }
    if (std::ssize(mission.tasks) > maxTasks || std::ssize(mission.planes) > maxPlanes)
        return "it has too many tasks or planes";
    const auto enemies = campaign.GetPossibleEnemies();
    // Parse already replaces an enemy that does not fit, so this concerns a nation or enemy that
    // was set afterwards.
    if (std::ranges::find(enemies, mission.enemyNation) == enemies.end()) return "its enemy is not the campaign's";
    for (const CustomMissionTask& task : mission.tasks) {
        if (!InRange(task.type, eTask::ignoreEnemy, eTask::ignoreFriend)) return "a task is of no known kind";
        // The location was found above, so it can be dereferenced here.
        if (!IsTaskValidInLocation(task.eqType, *location))
            return fmt::format("location {} cannot hold its {}", mission.locationID, NameOf(task.eqType));
        // A number that its clamp would change lies outside the limits. It is refused rather than
        // corrected, and the mission stays as it was.
        if (task.count != ClampCount(task.count) || task.waves != ClampWaves(task.waves))
            return "a task has too many or too few units";
    }
    const auto planes = PlanesOf(campaign.nation);
    for (const CustomMissionPlane& plane : mission.planes) {
        // The id is cut to 40 characters in the message, so that a long one cannot swell it.
        if (std::ranges::find(planes, plane.prefabID) == planes.end())
            return fmt::format("it offers a plane '{}' that its nation has not", plane.prefabID.substr(0, 40));
        // Loads run from 0 to 99, both included.
        if (plane.level != ClampLevel(plane.level) || plane.loadoutID < 0 || plane.loadoutID > 99)
            return "a plane has no such level or load";
    }
    return "";
}

}  // namespace dovrask
