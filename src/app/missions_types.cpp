/*
 * Registers the component types of missions and tutorial, then fills the hooks through which the
 * scenery, the flight and the career's records learn about the current mission. Most answers come
 * from MissionGenerator::Current(), asked afresh at each call, so they follow a change of mission.
 * A few hooks also write: they call bombers, switch tokens, change the climate or move the
 * tutorial on. The career's registration fills the remaining hooks of Sortie and CareerCalls.
 */
#include "app/types.h"
#include "campaigns/server_www.h"
#include "campaigns/templates.h"
#include "engine/scene/type_builder.h"
#include "flight/sortie.h"
#include "missions/generation/briefing.h"
#include "missions/generation/country.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "missions/tutorial/highlights.h"
#include "missions/tutorial/tutorial.h"
#include "records/career_calls.h"
#include "world/location/mission_scenery.h"

namespace dovrask {

void RegisterMissionsTypes() {
    RegisterTypes<MissionGenerator, CampaignTemplate, MissionTemplate, TaskTemplate, NationCampaign, Country,
                  ServerWWW>();
    RegisterTypes<Mission, MissionCode, FuelForMission>();
    RegisterTypes<Tutorial, ShowWhenTutorial, ShowWhenTutorials, AnimateActionIconWhenTutorials, TutorialFinishStep,
                  HideWhentutorialBelow, TutorialHandMaterial>();

    // What the world asks of the mission being flown.
    const auto current = []() -> const CurrentMission& { return MissionGenerator::Current(); };
    MissionScenery::flown = [] { return Mission::on; };
    // The helper is captured by copy because these lambdas outlive this function; a reference to
    // it would dangle. It holds no state, so the copy costs nothing.
    MissionScenery::night = [current] { return current().nightMission; };
    MissionScenery::climate = [current] { return current().areaType; };
    MissionScenery::weather = [current] { return current().weather; };
    MissionScenery::heights = [current] { return current().hType; };
    // Hands out a plain pointer that the mission still owns, and null when no custom mission is
    // flown. Callers must not delete it or keep it beyond the mission.
    MissionScenery::customMission = [current] { return current().customMission.get(); };
    MissionScenery::townType = MissionGenerator::GetTownType;
    MissionScenery::townParty = MissionGenerator::GetTownParty;
    MissionScenery::townAADeleteMul = [current] { return current().townAADeleteMul; };
    MissionScenery::railways = [current] { return current().train; };
    MissionScenery::roadMaterial = MissionGenerator::GetRoadMaterial;
    MissionScenery::bridgePrefab = MissionGenerator::GetBridgePrefab;
    MissionScenery::forestPrefab = MissionGenerator::GetForestPrefab;
    MissionScenery::materials = MissionGenerator::GetMissionMaterials;

    // What the flight asks of it.
    Sortie::tutorialDone = Tutorial::IsFinished;
    Sortie::enemyPlaneDown = [] { ++Tutorial::destroyedEnemyPlanesCount; };
    Sortie::bombersCalled = [current] { return current().bombersAssist; };
    // Raises the flag before spawning, so bombersCalled already answers true while the bombers are
    // being made. It is the same flag that tokenSwitch hands out for callBombers.
    Sortie::callBombers = [] {
        MissionGenerator::Current().bombersAssist = true;
        MissionGenerator::SpawnLateBomberAssist();
    };
    Sortie::enemyNation = [current] { return current().enemyNation; };
    Sortie::overOurBase = MissionGenerator::IsOurBaseMission;
    Sortie::townBridgeParty = MissionGenerator::GetTownBridgeParty;
    Sortie::missingObject = MissionGenerator::MissingObjectForMission;
    Sortie::prepareGameOver = Mission::PrepareGameOver;
    Sortie::gameOver = Mission::GameOver;

    // What the career's records ask of the missions and the tutorial.
    CareerCalls::careerBegun = MissionGenerator::Init;
    // MissionID returns something that can be assigned to, so this stores the number of missions
    // as the progress of the kTutorial campaign.
    CareerCalls::firstCampaignFlown = [](int missions) {
        MissionGenerator::MissionID(MissionGenerator::kTutorial) = missions;
    };
    // Unlike the scenery's climate hook, this one returns a reference, so the records can change
    // the area type of the current mission, and the scenery sees the change at its next call.
    CareerCalls::climate = []() -> eCondition& { return MissionGenerator::Current().areaType; };
    CareerCalls::overOurBase = MissionGenerator::IsOurBaseMission;
    CareerCalls::customFlown = [current] { return current().customMission != nullptr; };
    CareerCalls::testFlown = [current] { return current().customMissionIsTest; };
    CareerCalls::missionFinished = MissionGenerator::MissionFinished;
    CareerCalls::tokensReset = MissionGenerator::ResetTokens;
    CareerCalls::reward = [current] { return current().reward; };
    // The reward is worked out anew before PrintS runs, so that PrintS finds the new value.
    CareerCalls::rewardChanged = [] {
        MissionGenerator::ReGenerateReward();
        MissionGenerator::PrintS();
    };
    // Maps a token to its switch in the current mission, so the caller can read or flip it:
    // usePlane2 gives the address of mission.usePlane2. The pointer reaches into that mission, so
    // ask again rather than keep it.
    CareerCalls::tokenSwitch = [](eToken token) -> bool* {
        CurrentMission& mission = MissionGenerator::Current();
        switch (token) {
            case eToken::callBombers: return &mission.bombersAssist;
            case eToken::callFighters: return &mission.fightersAssist;
            case eToken::usePlane1: return &mission.usePlane1;
            case eToken::usePlane2: return &mission.usePlane2;
            case eToken::usePlane3: return &mission.usePlane3;
            case eToken::usePlane4: return &mission.usePlane4;
            case eToken::useKamikaze: return &mission.useKamikaze;
            // Tokens without a switch in the mission give null, which the caller has to check
            // before writing.
            default: return nullptr;
        }
    };
    CareerCalls::tutorialDone = Tutorial::IsFinished;
    // Compares with the tutorial's step at the moment of the call, so the answer changes as the
    // tutorial moves on.
    CareerCalls::buyingFirstPlanes = [] { return Tutorial::IsAt(eTutorial::buyPlanes); };
    CareerCalls::skipTutorial = [] { Tutorial::SetStep(ToInt(eTutorial::num)); };
}

}  // namespace dovrask
