// The generator's squadrons: those of the tasks, made in the base, and those called into a flight.

#include "campaigns/targets.h"
#include "campaigns/templates.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "flight/sound/radio.h"
#include "flight/units/army_manager.h"
#include "flight/units/squadron.h"
#include "missions/base_calls.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/player.h"

namespace dovrask {
namespace {

// Depth of both entry lines: hostile planes start at z = 3000, ours at z = -3000.
constexpr float kFrontLine = 3000;  // planes enter this far north or south of the centre

// The height is drawn between 400 and 700, and x up to halfWidth to either side. The caller
// chooses the line z.
Vec3 SomewhereAlong(float z, int halfWidth) {
    const int x = Random::Range(-halfWidth, halfWidth);
    return {x, Random::Range(400, 700), z};
}

// Planes start on their own side's line, up to 3000 aside, and are turned along the reversed
// position, so wherever they enter they head for the centre.
void DeployPlanes(Squadron& squadron, eqType type) {
    Vec3 position = SomewhereAlong(squadron.party == eParty::enemy ? kFrontLine : -kFrontLine, 3000);
    squadron.transform().SetPosition(position);
    squadron.transform().LookAlong(Level(-position));
    // Heavy bombers get a fixed height of 700 instead of the drawn one. x and z stay, so the
    // heading set just before still leads to the centre.
    if (type == eqType::hBomber) squadron.transform().SetPosition({position.x, 700, position.z});
    squadron.spread = {80, 10, 80};
    squadron.formation = eFormation::v;
    squadron.radioMsg = type == eqType::fighter ? eRadio::enemyFightersApproaching : eRadio::enemyBombersApproaching;
}

void DeployInSquare(Squadron& squadron, eSpawnArea area, const Vec3& spread) {
    squadron.formation = eFormation::square;
    squadron.spawnInArea = area;
    squadron.spread = spread;
    squadron.randomXY = area == eSpawnArea::ground;
}

// A convoy or a train is one unit, which brings its own cars.
void DeployOnRoad(Squadron& squadron) {
    squadron.spread = {120, 0, 120};
    // Overwrites the numbers AddSquadron took from the task: a task for 3 units in 2 waves still
    // starts one unit in one wave.
    squadron.numInWaveStart = squadron.wavesStart = 1;
    squadron.spawnInArea = eSpawnArea::road;
    squadron.onRoad = true;
}

// Reads the party to choose side, angle or water area, so AddSquadron sets the party first. Groups
// without a case of their own go on the road.
void Deploy(Squadron& squadron, eqType type) {
    const bool hostile = squadron.party == eParty::enemy;
    switch (TargetOf(type).group) {
        case eTargetGroup::planes: return DeployPlanes(squadron, type);
        case eTargetGroup::baloons:
            squadron.transform().SetPosition({0, 900, 0});
            squadron.randomR = true;
            return DeployInSquare(squadron, eSpawnArea::ground, {333, 100, 333});
        case eTargetGroup::ground:
            squadron.transform().SetAngles({0, hostile ? 0 : 180, 0});
            return DeployInSquare(squadron, eSpawnArea::ground, {80, 0, 60});
        case eTargetGroup::boats:
        case eTargetGroup::ships:
            return DeployInSquare(squadron, hostile ? eSpawnArea::waterEnemy : eSpawnArea::water, {90, 0, 90});
        default: return DeployOnRoad(squadron);
    }
}

// The template's name ends in the player's nation ID, as in "PLANES/BombersSquadron" followed by
// the ID. If nothing could be placed, the flight goes on without the assist.
void CallAssist(std::string_view kind, const Vec3& position) {
    const std::string path = fmt::format("PLANES/{}Squadron{}", kind, Player::GetNationID());
    if (Object* assist = Templates::Place(path, {.position = position, .rotation = Quat()}))
        assist->Send("StartSquadron");
}

}  // namespace

// Made at the first call and then reused. It persists because the squadrons under it are made in
// the base but started in the flight.
Object& MissionGenerator::MissionData() {
    if (!missionData) {
        missionData = Object::Create("Mission Data");
        missionData->Persist();
    }
    return *missionData;
}

void MissionGenerator::ClearMissionData() {
    // The list is emptied before the objects are destroyed, so that it holds no squadron that is
    // about to go. The holder itself stays for the next mission.
    squadrons.clear();
    if (!missionData) return;
    for (Object* child : missionData->Children()) child->Destroy();
}

// Builds the tasks, their squadrons and the location's requirements afresh from current.missionT,
// which must be set. Whatever the previous mission left is dropped first, so it may be called
// again.
void MissionGenerator::GenerateSquadrons() {
    ResetTokens();
    ClearMissionData();
    missingEquipment = current.train = false;
    // Whole division, so the value rises in steps: 1 to 20 finished missions give 0, 21 gives 1,
    // 41 gives 2.
    const int twenties = (Player::Career().finishedMissions - 1) / 20;
    current.townAADeleteMul = static_cast<float>(twenties);

    CampaignTemplate& needs = Requirements();
    needs.Clear();
    needs.ourBase = false;
    current.tasks.clear();
    for (const TaskTemplate* wanted : current.missionT->tasks) {
        const Target& target = TargetOf(wanted->eType);
        // Multiplied in 64 bits, so that a large template cannot overflow before the clamp. 3
        // units in 2 waves give 6, and a negative product gives 0.
        const auto total =
            std::clamp<std::int64_t>(std::int64_t{wanted->num} * wanted->waves, 0, std::numeric_limits<int>::max());
        Task& task = current.tasks.emplace_back(wanted->type, wanted->eType, static_cast<int>(total));
        // A target without a squadron leaves the reference empty, which Task::GetCount allows for.
        if (target.HasSquadron()) task.squadron = AddSquadron(*wanted);
        needs.Require(wanted->eType);
        current.train |= target.group == eTargetGroup::train;
    }
    // Can be decided only after the loop, when each task has added its requirements. With a town,
    // night falls on odd counts above 5: 7, 9, 11 and so on.
    current.nightMission =
        needs.town && Player::Career().finishedMissions > 5 && Player::Career().finishedMissions % 2 == 1;
}

// The holder is switched off before the component is added, and stays so until SpawnObjects wakes
// it. Its name and the ID both take the list's size before the squadron is appended, so they
// agree.
Squadron* MissionGenerator::AddSquadron(const TaskTemplate& task) {
    Object& holder = Object::Create(fmt::format("Sqaudron_{}", squadrons.size()), &MissionData());
    holder.SetActive(false);

    const bool ours = task.type == eTask::protectFriend || task.type == eTask::ignoreFriend;
    Squadron& squadron = holder.Add<Squadron>();
    squadron.ID = static_cast<int>(squadrons.size());
    squadron.party = ours ? eParty::friend_ : eParty::enemy;
    squadron.unitTemplate = ArmyManager::Get(ours ? Player::nation : current.enemyNation, task.eType);
    squadron.numInWaveStart = task.num;
    squadron.wavesStart = task.waves;
    squadron.isObjective = task.type == eTask::destroyEnemy || task.type == eTask::protectFriend;
    // Comes last, since it reads the party and may replace the numbers and waves set above.
    Deploy(squadron, task.eType);
    return squadrons.emplace_back(squadron);
}

void MissionGenerator::PreloadMaterials() {
    for (const Squadron* squadron : squadrons) {
        if (squadron && squadron->unitTemplate) BaseCalls::preparePaint(*squadron->unitTemplate);
    }
}

void MissionGenerator::SpawnObjects() {
    // Results stay once reached, so without this the same tasks flown again would be decided at
    // the first evaluation.
    for (Task& task : current.tasks) task.Reset();
    for (const Squadron* squadron : squadrons) {
        if (!squadron) continue;
        squadron->object().SetActive(true);
        squadron->object().Send("StartSquadron");
    }
    if (current.bombersAssist) CallAssist("Bombers", {-3000, 700, -8000});
    if (current.fightersAssist) CallAssist("Fighters", {3000, 400, -4000});
}

// Switches the squadrons off but keeps them, so SpawnObjects can start them again.
void MissionGenerator::StopSquadrons() {
    SetActive(squadrons, false);
}

// Told to the mission as well, so that the flight no longer counts as solo when the reward is
// claimed. These bombers start at z = -2000, much nearer than the -8000 of those present from the
// start.
void MissionGenerator::SpawnLateBomberAssist() {
    current.bombersAssist = true;
    if (Mission::instance) Mission::instance->OnSpawnLateBomberAssist();
    CallAssist("Bombers", {-2000, 700, -2000});
}

void MissionGenerator::SpawnSecondaryFighters(int num) {
    const Object* placed = Templates::Place("PLANES/SecondaryObjectiveSquadron",
                                            {.position = SomewhereAlong(kFrontLine, 1000), .rotation = Quat()});
    Squadron* squadron = placed ? placed->Get<Squadron>() : nullptr;
    if (!squadron) return;
    // The template's values are replaced before StartSquadron, which is called directly here. The
    // squadron does not join the generator's list.
    squadron->numInWaveStart = num;
    squadron->unitTemplate = ArmyManager::Get(current.enemyNation, eqType::fighter);
    squadron->party = eParty::enemy;
    squadron->StartSquadron();
}

}  // namespace dovrask
