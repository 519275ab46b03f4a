// A mission from its start to its outcome.

#include "missions/sortie/mission.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "engine/text/font.h"
#include "flight/combat/hull_manager.h"
#include "flight/effects/fx_manager.h"
#include "flight/hud/flight_aids.h"
#include "flight/player/plane_steering.h"
#include "flight/sound/radio.h"
#include "flight/sound/sound_manager.h"
#include "flight/units/road_vehicle.h"
#include "flight/units/train.h"
#include "foundation/language/translate.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "input/controller_input.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/player_group.h"
#include "missions/tutorial/tutorial.h"
#include "records/player.h"
#include "ui/buttons/load_scene.h"
#include "ui/effects/conditions.h"
#include "ui/mui_sound.h"
#include "ui/text/set_text.h"
#include "world/roads/bridge.h"
#include "world/sky/color_setup.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr float kEvaluationInterval = 2.1f;
constexpr int kSuccessSound = 2;

// Asked after the waits that precede a window, since the player may have left the scene meanwhile.
bool IsLeaving() {
    return MUI_click_LoadScene_Fade::IsLoading();
}

/// The letters of the interface, drawn behind the fade so that no window of the flight stalls it by drawing them first.
void PrepareLetters() {
    constexpr std::string_view kLetters =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~ÄÖÜäöüß";
    for (const char* name : {"Text", "Bold"}) {
        if (const FontPtr font = Font::Find(name)) font->Prepare(kLetters);
    }
}

// Needs the location's prefab, which StartYielded waits for. The squadrons' paint and the letters
// are prepared here, before SpawnObjects starts any unit.
void PlaceLocation() {
    MissionGenerator::Current().locationPrefab->CopyAt({});
    ShaderGlobals().SetColor("_HueColor", MissionGenerator::GetTownHue());
    if (MissionGenerator::Current().areaType == eCondition::desert) Weather::SetDesert();
    ColorSetup::Set(MissionGenerator::GetColorSetup());
    FX_Manager::Init();
    SoundManager::Init();
    MissionGenerator::PreloadMaterials();
    PrepareLetters();
}

// The party is shared by all bridges and outlives a mission, so it is first put back to none. A
// bridge that is merely to be ignored leaves it at none.
void SetBridgeParty() {
    Bridge::party = eParty::none;
    for (const Task& task : Mission::Tasks()) {
        if (task.eType != eqType::bridge) continue;
        Bridge::isObjective = task.type == eTask::destroyEnemy || task.type == eTask::protectFriend;
        if (Bridge::isObjective) Bridge::party = task.type == eTask::destroyEnemy ? eParty::enemy : eParty::friend_;
    }
}

/// The loading tip that tells why a plane that left the area was lost.
constexpr std::string_view kDeserterTip = "tHint_18";

/// The pause menu's question before breaking off, where it does not lead to the base.
constexpr std::string_view kAbortToCommunity = "tFlightAbortQuestionCommunity";
constexpr std::string_view kAbortToEditor = "tFlightAbortQuestionTestFlight";

/// A crash on a device that is steered by touch or tilt is often the sensitivity's fault.
bool WantsSteeringTip() {
    return Random::Between(0, 2) > 0 && Platform::mobile() && Platform::haveTouch() &&
           !ControllerInput::HaveUIInputFromJoystick();
}

}  // namespace

std::vector<Task>& Mission::Tasks() {
    return MissionGenerator::Current().tasks;
}

void Mission::Describe(TypeBuilder<Mission>& type) {
    type.Field("goalText", &Mission::goalText)
        .Field("goalSymbol", &Mission::goalSymbol)
        .Field("failText", &Mission::failText)
        .Field("failHintText", &Mission::failHintText)
        .Field("questionText", &Mission::questionText)
        .Field("reward", &Mission::reward)
        .Field("textLabelPremium", &Mission::textLabelPremium)
        .Field("killPointsCommunityMode", &Mission::killPointsCommunityMode)
        .Field("successWndNormalMode", &Mission::successWndNormalMode)
        .Field("successWndCommunityMode", &Mission::successWndCommunityMode)
        .Field("textInfoCommunityNotLoggedToCloud", &Mission::textInfoCommunityNotLoggedToCloud)
        .Field("textInfoCommunityInEditor", &Mission::textInfoCommunityInEditor)
        .Field("failButton", &Mission::failButton)
        .Field("completeButton", &Mission::completeButton)
        .Field("questionButton", &Mission::questionButton)
        .Field("hiddenUIWindow", &Mission::hiddenUIWindow)
        .Field("abortQuestion", &Mission::abortQuestion)
        .Field("claimLabel", &Mission::claimLabel)
        .Method("ContinueMission", &Mission::ContinueMission)
        .Method("EndMission", &Mission::EndMission)
        .Method("ClaimMissionReward", &Mission::ClaimMissionReward)
        .Method("OnSkipTutorial", &Mission::OnSkipTutorial)
        .Method("Condition_Is", &Mission::Condition_Is)
        .Method("Condition_IsBaseGoldReward", &Mission::Condition_IsBaseGoldReward)
        .Method("Condition_IsCommunityMode", &Mission::Condition_IsCommunityMode)
        .Method("Condition_IsNotCommunityMode", &Mission::Condition_IsNotCommunityMode);
}

void Mission::Validate(Findings& findings) const {
    findings.Require(goalText && failText && questionText, "lacks one of its texts");
    // The secondary objective alone already draws its symbol on the second line. The reward labels
    // are indexed by the nine entries of Label in mission_reward.cpp.
    findings.Require(goalSymbol.size() >= 2 && reward.size() >= 9, "needs 2 symbols and 9 reward labels");
    findings.RequireTextKey(kDeserterTip);
    for (const std::string_view key : {kAbortToCommunity, kAbortToEditor}) findings.RequireTextKey(key);
    // OpenWindow opens a window by sending "Click" to its button, so each must exist and
    // understand it.
    for (const Object* opener : {failButton, completeButton, questionButton}) {
        findings.Require(opener, "lacks the button that opens one of its windows");
        findings.RequireMethod(opener, "Click");
    }
}

void Mission::IncreaseKillCount() {
    // Without a running mission the kill is not counted.
    if (instance) ++instance->killsCount;
}

// Adds up the targets still left, not those destroyed, so the number falls as the mission goes on.
int Mission::GetTargetsCount() {
    int count = 0;
    for (const Task& task : Tasks()) count += task.type == eTask::destroyEnemy ? task.GetCount() : 0;
    return count;
}

void Mission::Forget() {
    on = secondaryCompleted = gameOver = false;
    instance = nullptr;
}

// gameOver and secondaryCompleted are static and would otherwise carry the last mission's outcome
// into this one.
void Mission::WhenCreated() {
    instance = this;
    gameOver = secondaryCompleted = false;
    HideObjectives();
}

void Mission::WhenDestroyed() {
    on = false;
    // The squadrons hang on the persistent holder of the generator, not on this scene, so they
    // would outlast it if they were not switched off.
    MissionGenerator::StopSquadrons();
}

// The location builds itself over its first frames, and the units rely on when they are placed in it.
Routine Mission::StartYielded() {
    on = true;
    // Breaking off a campaign of the community's or a test flight leads back to where it was begun, not to the base.
    if (abortQuestion && MissionGenerator::Current().customMission) {
        abortQuestion->oryginalText =
            MissionGenerator::Current().customMissionIsTest ? kAbortToEditor : kAbortToCommunity;
        abortQuestion->TranslateText();
    }
    // The train and convoy counters are static and Task reads them as its count, so cars of the
    // last mission must be gone before new units appear.
    RoadVehicle::Reset();
    ConvoySetup::ResetCounters();
    TrainSetup::ResetCounters();
    co_await Until([] { return MissionGenerator::Current().locationPrefab != nullptr; });

    PlaceLocation();
    // Runs beside this routine. The number of planes it stores is read by GiveOrders, some five
    // and a half seconds later.
    Run(SpawnPlayerPlanes());
    SetBridgeParty();
    co_await Frames(2);
    MissionGenerator::SpawnObjects();
    co_await NextFrame();
    // Must follow SpawnObjects: a target to destroy counts as fulfilled when none is left, so
    // judging before the units exist would win the mission at once. The watcher waits another five
    // seconds for the same effect.
    Run(WatchObjectives());
    co_await Seconds(2);
    if (MissionGenerator::Current().nightMission) goalText->color = kWhite.WithAlpha(0.5f);
    Run(ShowObjectives(&Mission::ListObjectives));
    co_await Seconds(3.5f);
    // Where the tutorial speaks at the start, its radio takes the place of the orders.
    if (!Tutorial::RadioOnMissionStart()) GiveOrders();
}

// The planes get a frame to come into being before steering is asked to take one over.
Routine Mission::SpawnPlayerPlanes() {
    playerPlanesCount = SpawnPlayerGroup();
    co_await NextFrame();
    if (PlaneSteering::instance) PlaneSteering::instance->NextPlane(false);
}

void Mission::GiveOrders() {
    // Solo means one plane at most and no assist. It is kept for the claim, and late bombers clear
    // it.
    solo = playerPlanesCount <= 1 && !MissionGenerator::Current().bombersAssist &&
           !MissionGenerator::Current().fightersAssist;
    Radio::MessageO(solo ? eRadio::orders_intro_solo : eRadio::orders_intro);
    for (const Task& task : Tasks()) {
        if (task.type == eTask::destroyEnemy) Radio::PlayFile(fmt::format("destroy_{}", NameOf(task.eType)));
        if (task.type == eTask::protectFriend) Radio::PlayFile(fmt::format("protect_{}", NameOf(task.eType)));
    }
    Radio::MessageO(eRadio::orders_outro);
    // Depends on the player's own planes alone: one plane with a bomber assist hears the group's
    // intro, yet answers with the solo copy.
    Radio::Message(playerPlanesCount < 2 ? eRadio::pilotCopySolo : eRadio::pilotCopy);
}

// One failed task decides at once, and its reason is kept for the failure window. Otherwise only
// unfinished targets to destroy keep the mission open: with these gone and a protected group still
// alive, it counts as completed. A mission with nothing to destroy is therefore completed at its
// first evaluation.
eTaskResult Mission::Evaluate() {
    eTaskResult outcome = eTaskResult::completed;
    for (Task& task : Tasks()) {
        const eTaskResult result = task.GetResult(true);
        if (result == eTaskResult::failed) {
            reason = task.GetReason();
            return result;
        }
        if (result == eTaskResult::none && task.type == eTask::destroyEnemy) outcome = result;
    }
    return outcome;
}

Routine Mission::WatchObjectives() {
    co_await Seconds(5);
    for (eTaskResult outcome = eTaskResult::none; outcome == eTaskResult::none;) {
        co_await Seconds(kEvaluationInterval);
        // A lost plane has its own window, so the objectives are no longer judged after it.
        if (gameOver) co_return;
        outcome = Evaluate();
        if (outcome == eTaskResult::completed) co_await PrimaryCompleted();
        if (outcome == eTaskResult::failed) co_await MissionFailed();
    }
}

// Ends the list's routine and, after a pause, either closes the mission or asks whether to go on
// for the secondary objective. This routine does not wait for the answer; the window's buttons
// call ContinueMission or EndMission.
Routine Mission::PrimaryCompleted() {
    HideObjectives();
    stopObjectives = true;
    co_await Seconds(3);
    if (IsLeaving()) co_return;

    primaryCompleted = true;
    // With no enemy left there is nothing to ask: the secondary objective counts as done, and the
    // bonus is paid.
    if (HullManager::CountEnemy() <= 0) {
        secondaryCompleted = true;
        co_return EndMission();
    }
    OpenWindow(questionButton);
    // In the advanced mode the question keeps the text it already has.
    if (Player::communityMode) {
        SetText(questionText, Trl::Get("tMissionQuestion_customMode"));
    } else if (Player::basicMode) {
        SetText(questionText,
                Trl::GetFormat("tMissionQuestion_basicMode", MissionGenerator::GetSecondaryReward_basicModeGold()));
    }
}

// Starts the second part of the flight. Two squadrons are called, each at its own random place
// along the front, with two fighters in a wave. The old watcher and list have ended by now, so
// both jobs are started anew, and ShowObjectives lifts the stop that PrimaryCompleted had set.
void Mission::ContinueMission() {
    secondaryCompleted = false;
    MissionGenerator::SpawnSecondaryFighters(2);
    MissionGenerator::SpawnSecondaryFighters(2);
    Run(SecondaryCheck());
    Run(ShowObjectives(&Mission::ListSecondaryObjective));
}

// Waits before it first counts, which gives the new fighters time to appear. The tasks are still
// judged, so losing a protected group now fails a mission whose primary objective was already met.
Routine Mission::SecondaryCheck() {
    do {
        co_await Seconds(kEvaluationInterval);
        if (gameOver) co_return;
        if (Evaluate() == eTaskResult::failed) {
            co_await MissionFailed();
            co_return;
        }
    } while (HullManager::CountEnemy() > 0);
    // Must be set before EndMission, whose printing reads it to add the bonus.
    secondaryCompleted = true;
    EndMission();
}

// Shows the reason that Evaluate stored just before, so it is to be run only after a failed
// evaluation.
Routine Mission::MissionFailed() {
    stopObjectives = true;
    HideObjectives();
    co_await Seconds(1);
    if (IsLeaving()) co_return;
    OpenWindow(failButton);
    SetText(failText, reason);
}

void Mission::PrepareGameOver() {
    // The watcher, the secondary check and the list all look at this flag when their wait is over
    // and then end, so they open no window beside that of the lost plane.
    gameOver = true;
    if (instance) instance->HideObjectives();
}

void Mission::GameOver(bool planeCrashedGroundOrHull) {
    if (!instance) return;
    instance->OpenWindow(instance->failButton);
    SetText(instance->failText, Trl::Get("tFailReason_PlaneDestroyed"));
    // A plane lost for leaving the area says so, or the player is left to guess what shot it down.
    if (ReturnToMissionArea::Deserted())
        SetText(instance->failHintText, Trl::Get(kDeserterTip));
    else if (planeCrashedGroundOrHull && WantsSteeringTip())
        SetText(instance->failHintText, Trl::Get("tSteeringTipSensitivity"));
}

// Printing adds the secondary bonus to the reward, so a mission ends only once.
void Mission::EndMission() {
    // The exchange comes second, so a call made while the scene is being left does not mark the
    // mission as ended. Later calls find the mark and return.
    if (IsLeaving() || std::exchange(ended, true)) return;
    stopObjectives = true;
    Print();

    // A single task of protection is enough for the protecting message, even beside targets to
    // destroy.
    const bool protecting = std::ranges::count(Tasks(), eTask::protectFriend, &Task::type) > 0;
    Radio::Stop();
    Radio::Message(protecting ? eRadio::missionCompleteProtect : eRadio::missionCompleteAttack);
    OpenWindow(completeButton);
    MUI_Sound::Play(kSuccessSound);
}

// The hidden window is switched off first, then the button is clicked as if by the player, which
// opens its own window.
void Mission::OpenWindow(Object* opener) const {
    SetActive(hiddenUIWindow, false);
    if (opener) opener->Send("Click");
}

}  // namespace dovrask
