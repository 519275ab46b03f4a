// What the rest of the game asks of the tutorial, and its lessons in flight.

#include "missions/tutorial/tutorial.h"

#include "engine/scene/type_builder.h"
#include "flight/combat/hull_manager.h"
#include "flight/hud/message.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/player.h"

namespace dovrask {
namespace {

using enum eTutorial;

constexpr int kStartingPlanes = 2;
// Indexed by the number of finished missions, so the second flight, with one finished, opens at
// activateSteering2. The length also serves as the number of teaching flights.
constexpr std::array kFlightOpenings{activateSteering, activateSteering2, activateSteering3};

bool IsAtOpening() {
    return std::ranges::any_of(kFlightOpenings, Tutorial::IsAt);
}

std::string_view SteeringHint() {
    // A gamepad in use comes before the platform. After that, devices without an accelerometer,
    // and the editor, get the console or PC text, and the others choose by the virtual joystick
    // setting.
    if (ControllerInput::HaveUIInputFromJoystick()) return "tTutorial_Joystick_1";
    if (!Platform::haveAccelerometer() || Platform::editor())
        return Platform::console() ? "tTutorial_Joystick_1" : "tTutorial_PC_1";
    return MUI_data::Get(eCheck::useVirtualJoystick) ? "tTutorial_vj_1" : "tTutorial_1";
}

}  // namespace

int& Tutorial::Step() {
    // Gives the career's own field by reference, so every setter writes straight into the career.
    return Player::Career().tutorialStep;
}

void Tutorial::Describe(TypeBuilder<Tutorial>& type) {
    type.Field("learnWindow", &Tutorial::learnWindow)
        .Field("upgradeWindow", &Tutorial::upgradeWindow)
        .Field("trainWindow", &Tutorial::trainWindow);
}

// The base menu has corrected the count of missions by the time the lesson looks at it.
Routine Tutorial::Begin() {
    // The count is static and outlives the scene, so kills from an earlier flight would otherwise
    // finish the dogfight steps at once.
    destroyedEnemyPlanesCount = 0;
    co_await Frames(15);
    Run(Mission::on ? TeachFlying() : TeachBase());
}

void Tutorial::SkipTutorial() {
    // A player who hasn't yet got a third plane that isn't premium receives gold in place of the
    // lesson's purchase.
    if (Player::GetNonPremiumPlanesCount() <= kStartingPlanes) Player::AddGold(100);
    // Raises the count to 3 but never lowers it: 1 becomes 3 and 7 stays 7. Below 3, TeachFlying
    // would set an opening step again on the next flight.
    Player::Career().finishedMissions = std::max<int>(Player::Career().finishedMissions, kFlightOpenings.size());
    RaiseBalloons();
    SetStep(endTutorialBase);
}

void Tutorial::AfterPurchasedFreePlane() {
    if (Player::GetNonPremiumPlanesCount() <= kStartingPlanes) return;
    // StepFinished adds one to whatever the step is, so this is meant to be called at buyPlanes,
    // where 56 becomes recruitPilots at 57. Basic mode leaves recruiting out.
    Player::basicMode ? GoOnTo(lastBase) : StepFinished();
}

bool Tutorial::RadioOnMissionStart() {
    if (MissionGenerator::Current().customMission || Player::Career().finishedMissions > 1) return false;
    const bool first = Player::Career().finishedMissions == 0;
    // The first mission plays Tutorial_AA to Tutorial_AE, the second Tutorial_BC to Tutorial_BE.
    for (const char line : std::string_view(first ? "ABCDE" : "CDE"))
        Radio::MessageT(fmt::format("Tutorial_{}{}", first ? 'A' : 'B', line));
    return true;
}

Routine Tutorial::TeachFlying() {
    if (GetStep() > ToInt(endTutorialMission)) co_return;
    if (static_cast<size_t>(Player::Career().finishedMissions) < kFlightOpenings.size())
        SetStep(kFlightOpenings[Player::Career().finishedMissions]);

    while (true) {
        Show();
        if (IsAt(approachBombTarget)) {
            co_await Seconds(1);
            // Show isn't called during the waits, so the hint for approachBombTarget stays up for
            // about seven seconds although the step has already moved on.
            SetNextStep();
            co_await Seconds(6);
        } else if (IsAt(ordersInfo) || IsAt(destroyTargets)) {
            // Read before the step advances, since the choice depends on the step being left.
            const float readingTime = IsAt(ordersInfo) ? 10.0f : 15.0f;
            SetNextStep();
            co_await Seconds(readingTime);
        } else if (const PlaneBody* plane = PlaneSteering::GetPlane()) {
            FollowPilot(*plane);
        }
        co_await Seconds(0.1f);
    }
}

void Tutorial::Show() {
    // Acts only when the step has changed. lastShow begins at -1, so that step 0 counts as a
    // change too.
    if (std::exchange(lastShow, GetStep()) == GetStep()) return;
    const std::string key = IsAt(turnThePlane) ? std::string(SteeringHint()) : fmt::format("tTutorial_{}", GetStep());
    if (Trl::Has(key)) {
        Message::Show(Trl::Get(key));
    } else if (!IsAtOpening() || PlaneSteering::steeringEnabled) {
        Message::Hide();
    }
}

void Tutorial::FollowPilot(const PlaneBody& plane) {
    constexpr float kTurn = 45;
    constexpr float kGunRange = 700;

    if (IsAtOpening()) {
        // Refreshed on each look until steering is enabled, so the turn is measured from the
        // heading at which the player takes over.
        heading = plane.heading;
        myPlane = &plane;
        if (PlaneSteering::steeringEnabled) SetNextStep();
    } else if (IsAt(turnThePlane)) {
        if (std::abs(plane.heading - heading) > kTurn) SetNextStep();
    } else if (IsAt(approachEnemyFighters)) {
        // Squares are compared, 490000 for a range of 700, because the manager gives the squared
        // distance.
        if (HullManager::GetNearestEnemyAirHullDistSqr(PlaneSteering::GetHull()) < kGunRange * kGunRange) SetNextStep();
    } else if (GetStep() >= ToInt(lockFighter) && GetStep() <= ToInt(shootSecondFighter)) {
        FollowDogfight();
    } else if (IsAt(switchToBombs) || IsAt(dropBomb)) {
        FollowBombing();
    } else if (IsAt(switchToOtherPlane) && &plane != myPlane) {
        // Set by name because step 41, between this one and ordersInfo at 42, doesn't exist.
        SetStep(ordersInfo);
    }
}

// Lock on, then shoot, twice over. Letting go of the lock brings its hint back.
void Tutorial::FollowDogfight() {
    const bool locking = IsAt(lockFighter) || IsAt(lockSecondFighter);
    const int killsWanted = GetStep() < ToInt(lockSecondFighter) ? 1 : 2;
    // Kills are tested first, so a kill that also ends the aiming moves the lesson on, not back. A
    // kill made while still at lockFighter passes through shootFighter on the next look.
    if (destroyedEnemyPlanesCount >= killsWanted || (locking && PlaneSteering::IsAiming())) {
        SetNextStep();
    } else if (!locking && !PlaneSteering::IsAiming()) {
        SetPrevStep();
    }
}

void Tutorial::FollowBombing() {
    if (Mission::instance && Mission::instance->primaryCompleted) return SetStep(bombingDone);
    BombBay* bay = PlaneSteering::bombBay;
    // Gives a bomb back when one or none is left, so the player can't run out before the target is
    // destroyed.
    if (IsAt(dropBomb) && bay && bay->bombs <= 1) ++bay->bombs;
    // The step follows the weapon mode on each look, so leaving bomb mode brings back the hint to
    // switch.
    SetStep(PlaneSteering::IsBombMode() ? dropBomb : switchToBombs);
}

}  // namespace dovrask
