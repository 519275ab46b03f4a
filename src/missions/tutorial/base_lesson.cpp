// The tutorial's lessons at the base.

#include "foundation/language/trl.h"
#include "input/controller_input.h"
#include "missions/base_calls.h"
#include "missions/tutorial/tutorial.h"
#include "records/player.h"
#include "records/premium.h"
#include "records/prices.h"

namespace dovrask {
namespace {

using enum eTutorial;

constexpr int kBalloons = 3;

Wait BoxClosed() {
    return Until([] { return !BaseCalls::messageOpen(); });
}

// Waits for the box before it to close, opens its own and returns at once, without waiting for the
// player to read it. Callers that need it read must await BoxClosed themselves. The words are
// taken by value so that they live in the routine while it is suspended.
Routine Say(std::string words) {
    co_await BoxClosed();
    BaseCalls::message(words);
}

bool IsOpen(const Object* window) {
    return window && window->IsActive();
}

bool BothPlanesFly() {
    // The count is tested first because it guards the two indexes. Planes after the second don't
    // matter.
    return Player::GetPlanesCount() >= 2 && Player::Career().planes[0]->state == ePlaneState::fly &&
           Player::Career().planes[1]->state == ePlaneState::fly;
}

void ReadyTheBomber(int leastFuel) {
    // Tops up and never takes away: with 600 asked, a player who has 450 gets 150, and one who has
    // 800 gets 0.
    Player::AddFuel(std::max(leastFuel - Player::GetFuel(), 0));
    if (Player::GetPlanesCount() < 2) return;
    // The first plane is parked on purpose for the lesson: BothPlanesFly is false from here on, so
    // setupPlane lasts until the player sends that plane out again.
    Player::Career().planes[0]->state = ePlaneState::stayInBase;
    Player::Career().planes[1]->state = ePlaneState::fly;
    BaseCalls::planesChanged();
}

void GrantAssistTokens() {
    Premium::AddToken(eToken::callBombers);
    Premium::AddToken(eToken::callFighters);
}

/// Saves a player with a gamepad the way back from the hangar.
Routine LeadToBriefing() {
    if (!ControllerInput::HaveUIInputFromJoystick()) co_return;
    co_await BoxClosed();
    if (!BaseCalls::closeHangar()) co_return;
    co_await NextFrame();
    BaseCalls::suggestBriefing();
}

/// What the officer says once at this step of the lesson on the economy, if anything.
std::string Lecture() {
    switch (static_cast<eTutorial>(Tutorial::GetStep())) {
        case manageResources: return Trl::Get("t_Tutorial_D");
        case tmpResourcesStep: return Trl::Get("t_Tutorial_D2");
        case raiseStructures: return Trl::Get("t_Tutorial_E");
        case learnSkills: return Trl::Get("t_Tutorial_F");
        case startMission4: return Trl::Get("t_Tutorial_SM4");
        case trainPilots: return Trl::Get("t_Tutorial_G");
        case upgradePlanes: return Trl::Get("t_Tutorial_H");
        case startMission5: return Trl::Get("t_Tutorial_SM5");
        case buyPlanes: return Trl::GetFormat("t_Tutorial_I", Prices::TutorialFreePlaneMaxPrice());
        case recruitPilots: return Trl::Get("t_Tutorial_J");
        case lastBase: return Trl::Get(Player::basicMode ? "t_Tutorial_K_basicMode" : "t_Tutorial_K");
        // An empty text tells FollowEconomy that this step has no message, so it leaves showInfo
        // as it is.
        default: return "";
    }
}

}  // namespace

int Tutorial::GetMaxPilotLevelsSum() {
    int most = 0;
    // This is the best single pilot's sum, not a total: pilots with 1 and 3 give 3, and a career
    // without pilots gives 0. The lesson takes anything above 1 as proof of training.
    for (const PilotPtr& pilot : Player::Career().pilots) most = std::max(most, pilot->GetSkillsSum());
    return most;
}

bool Tutorial::IsAnyPlaneUpgraded() {
    return std::ranges::any_of(Player::Career().planes, &PlayerPlane::HasAnyUpgrade);
}

void Tutorial::RaiseBalloons() {
    if (!Player::basicMode) return;
    // Counts on from what already stands, so one balloon leads to two more and a repeated call
    // builds nothing once there are three.
    for (int built = Player::GetBuildingsCount(eBuilding::baloon); built < kBalloons; ++built)
        BaseCalls::build(eBuilding::baloon);
}

Routine Tutorial::TeachBase() {
    if (IsFinished()) co_return;
    ResumeBaseLesson();
    // The baseline for recruitPilots, taken once per visit. A pilot hired at any earlier step of
    // the same visit counts too.
    pilotsCount = Player::GetPilotsCount();
    co_await Seconds(1);
    while (!IsFinished()) {
        co_await FollowFirstVisits();
        co_await FollowEconomy();
        co_await Seconds(0.1f);
    }
}

// The missions flown tell where the lesson stands, wherever it was left.
void Tutorial::ResumeBaseLesson() {
    const int missions = Player::Career().finishedMissions;
    const bool basic = Player::basicMode;
    const int fourth = ToInt(startMission4);
    // The message of the step is due again on each return to the base, even if it was read before.
    showInfo = true;
    if (IsAt(lastBase)) return;

    if (missions == 1 || missions == 2) {
        // Both of the first visits start over from their first step, however far the player had
        // come.
        SetStep(missions == 1 ? firstBase : secondBase);
    } else if (missions == 3) {
        // The jump below goes past the learnSkillsDone case of CheckEconomy, which would have
        // granted the tokens, so they are granted here.
        if (IsAt(learnSkillsDone)) GrantAssistTokens();
        // Compares step numbers, not the order of play: learnSkills is 53, below startMission4 at
        // 62, and goes back to thirdBase, while learnSkillsDone is 64 and goes on to the mission.
        SetStep(GetStep() < fourth ? thirdBase : basic ? startMission5 : startMission4);
    } else if (missions == 4 && GetStep() <= fourth) {
        // The fourth mission has been flown since the step was set. Training is left out if a
        // pilot already has more than one level.
        SetStep(basic ? buyPlanes : GetMaxPilotLevelsSum() > 1 ? upgradePlanes : trainPilots);
    } else if (missions == 4) {
        SetStep(basic && IsAt(startMission5) ? buyPlanes : startMission5);
    } else if (IsAt(startMission4)) {
        // Here the count of missions is none of those above, for example five, so a step that
        // still asks for a mission moves on to the lesson after it.
        SetStep(basic ? upgradePlanes : trainPilots);
    } else if (IsAt(startMission5)) {
        SetStep(buyPlanes);
    }
}

Routine Tutorial::FollowFirstVisits() {
    if (IsAt(firstBase)) {
        BaseCalls::message(Trl::Get("t_Tutorial_BA"));
        RaiseBalloons();
        ReadyTheBomber(600);
        // The steps advance around the waits, so that each box has a step of its own: 10 becomes
        // 11 with the first box up, 12 once the second opens and 13 when that is closed. This
        // needs the enumerators to be consecutive.
        SetNextStep();
        co_await Say(Trl::Get("t_Tutorial_BB"));
        SetNextStep();
        co_await BoxClosed();
        SetNextStep();
    } else if (IsAt(secondBase)) {
        BaseCalls::message(Trl::Get("t_Tutorial_CA"));
        BaseCalls::suggestHangar();
        ReadyTheBomber(900);
        SetNextStep();
    } else if (IsAt(openHangar) && BaseCalls::hangarShown()) {
        co_await Say(Trl::Get("t_Tutorial_CB"));
        SetNextStep();
        co_await Say(Trl::Get("t_Tutorial_CC"));
        SetNextStep();
    } else if (IsAt(setupPlane) && BothPlanesFly()) {
        co_await Say(Trl::Get("t_Tutorial_CD"));
        SetNextStep();
        co_await LeadToBriefing();
    } else if (IsAt(startMission3) && !BothPlanesFly()) {
        // The player has parked a plane again, so the lesson returns from step 34 to 33 and waits
        // for both once more.
        SetPrevStep();
    }
}

Routine Tutorial::FollowEconomy() const {
    // The lesson on upgrades waits for the mission before it, the third in basic mode and
    // otherwise the fourth.
    if (IsAt(upgradePlanes) && Player::Career().finishedMissions < (Player::basicMode ? 3 : 4)) co_return;
    if (const std::string words = showInfo ? Lecture() : ""; !words.empty()) {
        co_await Say(words);
        // Cleared only after the message is up. GoOnTo sets it again for the next step, so each
        // step speaks once per arrival.
        showInfo = false;
        if (IsAt(startMission5)) co_await LeadToBriefing();
    }
    CheckEconomy();
}

void Tutorial::CheckEconomy() const {
    // Steps are named outright, not counted up, because the values are out of order here:
    // manageResources is 51 and is followed by tmpResourcesStep, which is 59.
    const auto when = [](bool done, eTutorial next) {
        if (done) GoOnTo(next);
    };
    switch (static_cast<eTutorial>(GetStep())) {
        case thirdBase: return GoOnTo(Player::basicMode ? upgradePlanes : manageResources);
        case manageResources: return when(BaseCalls::resourcesOpen(), tmpResourcesStep);
        // Opening the window was one step and closing it is the next, so the following lecture
        // doesn't start over an open window.
        case tmpResourcesStep: return when(!BaseCalls::resourcesOpen(), raiseStructures);
        case raiseStructures: return when(BaseCalls::structuresOpen(), tmpRaiseStructures);
        case tmpRaiseStructures: return when(!BaseCalls::structuresOpen(), learnSkills);
        case learnSkills: return when(Player::GetAllSkillsCount() > 0, learnSkillsDone);
        case learnSkillsDone:
            if (IsOpen(learnWindow)) return;
            GrantAssistTokens();
            return GoOnTo(startMission4);
        case trainPilots: return when(GetMaxPilotLevelsSum() > 1, trainPilotsDone);
        case trainPilotsDone: return when(!IsOpen(trainWindow), upgradePlanes);
        case upgradePlanes: return when(IsAnyPlaneUpgraded(), upgradePlanesDone);
        case upgradePlanesDone: return when(!IsOpen(upgradeWindow), startMission5);
        case buyPlanes: return AfterPurchasedFreePlane();
        case recruitPilots: return when(Player::GetPilotsCount() > pilotsCount, lastBase);
        // The farewell was opened by FollowEconomy before this check. Step 100 makes IsFinished
        // true, which ends the loop in TeachBase.
        case lastBase: SetStep(endTutorialBase); return Player::Save();
        // The steps that ask for a mission end up here and stay put until ResumeBaseLesson sees a
        // higher count of missions.
        default: return;
    }
}

}  // namespace dovrask
