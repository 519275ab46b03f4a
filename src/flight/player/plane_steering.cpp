// The controller's life, and its dealings with the screen, the pause and the cursor.

#include "flight/player/plane_steering.h"

#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/hud/hud_layout.h"
#include "flight/hud/message.h"
#include "flight/plane/plane_body.h"
#include "flight/weapons/cannon.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "foundation/settings/pause_manager.h"
#include "foundation/testing_switches.h"
#include "input/controller_input.h"
#include "ui/fade.h"

namespace dovrask {
namespace {

// Runs the player's controller: it picks the layout, hands over the stick when the player is
// ready, and in the late pass turns keys and pad into pause, menu and weapon actions before it
// flies the plane. LateUpdate sets the order: the HUD check decides whether actions are read, and
// Fly comes last, so a press already counts in the pass that reads it. The time scale is the
// shared pause state; below 1 the gauges and the flight stand still, while menus, cursor and pause
// sign go on. WhenStarted launches routines for the plane count, the handover and the loss of the
// plane.
constexpr std::string_view kMouseHint = "tMoveMouseToCenterToEnableSteering";
constexpr std::string_view kBoosterHint = "tPressAccelerateToEnableSteering";

// A mobile platform still counts as a desktop under google_4_PC, or on ChromeOS while the keyboard
// is not folded away. Consoles are not ruled out here; WhenCreated does that itself when it picks
// the layout.
bool HasDesktopControls() {
    return !Platform::mobile() || Platform::google_4_PC() ||
           (Platform::google_ChromeOS() && !Platform::ChromeOS_keyboard_folded());
}

bool IsShown(const Object* object) {
    return object && object->IsActive();
}

/// An action is open to keys and pad while its control is on the screen, or while a tester has hidden the screen.
bool IsOffered(const Object* control) {
    // A control that the layout lacks is null and stays closed, even while the screen is hidden.
    return control && (control->IsActive() || TestingSwitches::IsUIHidden());
}

bool IsOffered(const TextMesh* counter) {
    return counter && IsOffered(&counter->object());
}

// Unlike IsOffered, this needs the button to be really on the screen. ReadMenuActions uses the
// answer to choose a second button when the first did not take the click.
bool Click(Object* button) {
    return IsShown(button) && button->Offer("Click");
}

}  // namespace

void PlaneSteering::Describe(TypeBuilder<PlaneSteering>& type) {
    type.Field("ingameUI", &PlaneSteering::ingameUI)
        .Field("pausedMessage", &PlaneSteering::pausedMessage)
        .Field("hiddenUI", &PlaneSteering::hiddenUI)
        .Field("pauseSign", &PlaneSteering::pauseSign)
        .Field("testModePauseButton", &PlaneSteering::testModePauseButton)
        .Field("missileViewOffButton", &PlaneSteering::missileViewOffButton)
        .Field("uiModeGroups", &PlaneSteering::uiModeGroups)
        .Field("aimArea", &PlaneSteering::aimArea)
        .Method("Accelerate", &PlaneSteering::Accelerate)
        .Method("Brake", &PlaneSteering::Brake)
        .Method("BrakeBomb", &PlaneSteering::BrakeBomb)
        .Method("BrakeBack", &PlaneSteering::BrakeBack)
        .Method("CallibrateAccelerometer", &StickInput::CallibrateAccelerometer)
        .Method("OnTestModePause", &PlaneSteering::OnTestModePause)
        .Method("Aim", &PlaneSteering::Aim)
        .Method("ShootGun", &PlaneSteering::ShootGun)
        .Method("Shoot20mm", &PlaneSteering::Shoot20mm)
        .Method("DropBomb", &PlaneSteering::DropBomb)
        .Method("LaunchRocket", &PlaneSteering::LaunchRocket)
        .Method("DropTorpedo", &PlaneSteering::DropTorpedo)
        .Method("SwitchGunBomb", &PlaneSteering::SwitchGunBomb)
        .Method("SwitchBackCannons", &PlaneSteering::SwitchBackCannons)
        .Method("DiveModeOn", &PlaneSteering::DiveModeOn)
        .Method("DiveModeOff", &PlaneSteering::DiveModeOff)
        .Method("UnPause", &PlaneSteering::UnPause)
        .Order(10);
}

void PlaneSteering::Validate(Findings& findings) const {
    // ReadMenuActions switches ingameUI back on without a null check of its own, so the scene has
    // to supply it.
    findings.Require(ingameUI && pausedMessage, "needs ingameUI and pausedMessage");
    // Hud() indexes this list by eUI with no range check, so the touch layout must come first and
    // the desktop one second.
    findings.Require(uiModeGroups.size() == 2, "needs a layout for touch and one for the desktop");
    // The last two keys are shown by DropTorpedo and HintAtReload, and are checked here with the
    // hints.
    for (const std::string_view key : {kMouseHint, kBoosterHint, {"tTooHighToDropTorpedo"}, {"tMsgPlaneOutOfAmmo"}}) {
        findings.RequireTextKey(key);
    }
}

void PlaneSteering::WhenCreated() {
    instance = this;
    // Static members outlive the controller, so they are reset for the new mission. A plane that
    // joined through AddPlane before this point would drop out of the list.
    planes.clear();
    aimTarget = nullptr;
    steeringEnabled = false;
    bombViewY = 0;

    // A console gets the touch layout. The mode must be set before the lines below, since Hud()
    // looks the layout up by it.
    uiMode = HasDesktopControls() && !Platform::console() ? eUI::PC : eUI::mobile;
    for (HudLayout* layout : uiModeGroups) SetActive(layout, layout == &Hud());
    SetActive(testModePauseButton, false);
    if (HasDesktopControls()) Hud().IgnoreBackKey();
}

void PlaneSteering::WhenStarted() {
    input.Start();
    // Taken now, so that a pad unplugged before the first late pass still counts as lost.
    lastJoystickConnected = ControllerInput::HaveAttachedJoystick();
    PauseManager::UnPause();
    UpdateEnabledInGameColliders();
    Run(CountPlanes());
    Run(WatchForLoss());
    Run(HandOverControls());
}

void PlaneSteering::WhenDestroyed() {
    // Confinement and visibility belong to the screen, not to this object, so they are given back
    // before the next scene needs a cursor.
    Screen::ConfineCursor(false);
    Screen::SetCursorVisible(true);
}

Routine PlaneSteering::HandOverControls() {
    // The bays take a few frames to be loaded.
    co_await Frames(10);
    UpdateAmmoTexts();

    co_await Seconds(1);
    AfterControlsSetupClosed();
    // The answer names what the player must do first. ReadStick ends the wait for a centred mouse
    // and Accelerate the wait for the booster; until then ReadStick only holds the plane level.
    waitingFor = input.ChooseDevice();
    steeringEnabled = waitingFor == StickInput::eWait::nothing;
    if (!steeringEnabled) Message::Show(Trl::Get(waitingFor == StickInput::eWait::booster ? kBoosterHint : kMouseHint));

    co_await Seconds(1.1f);
    UpdateAmmoTexts();
}

// Clearing waitingFor also stops the booster buttons blinking and lets UpdateCursorVisible hide
// the cursor again.
void PlaneSteering::EnableSteering() {
    steeringEnabled = true;
    waitingFor = StickInput::eWait::nothing;
    Message::Hide();
}

void PlaneSteering::LateUpdate() {
    // Holds the first moment after the fade: if that is 3.2, min(infinity, 3.2) gives 3.2 and
    // later, larger times leave it alone. While it is still infinite, the tests against startTime
    // + 5 here and startTime + 1 in ReadStick fail.
    if (!Fade::IsFadingIn()) startTime = std::min(startTime, Time::Now());
    const bool settled = HasHudSettled();
    WatchController();
    UpdateAimButton();
    if (settled) {
        ReadMenuActions();
        // Menu actions must also work in a pause, since the pause key ends it; flight actions need
        // time to be moving.
        if (Time::Delta() > 0) ReadFlightActions();
    }
    Hud().BlinkBoosters(waitingFor == StickInput::eWait::booster && Time::Now() > startTime + 5);

    // Confinement depends on the time scale, so it is worked out again when the scale changes,
    // whoever changed it.
    if (std::exchange(lastTimeScale, Time::Scale()) != Time::Scale()) UpdateLockedMouse();
    // ReadMenuActions raises the sign on both presses of the pause key. This takes it down
    // whenever time runs, also when something else resumed the game.
    if (Time::Scale() > 0) SetActive(pauseSign, false);
    UpdateCursorVisible();
    UpdateTorpedoState();
    HintAtReload();
    LevelOffInMenus();
    // UpdateGauges and Fly use the plane without a null check and rely on this return.
    // LevelOffInMenus has to stand above it, because it acts only at a time scale below 0.1.
    if (IsPlaneLost() || Time::Scale() < 1) return;

    UpdateGauges();
    Fly();
}

/// Actions wait for a moment after the HUD comes back, so that the button that closed a menu does not also fire.
bool PlaneSteering::HasHudSettled() {
    const float now = Time::UnscaledNow();
    // A hidden HUD resets the time to infinity. If it comes back at 40.0, that moment is kept and
    // actions open at 40.75. Unscaled time is used so that the wait also ends in a pause. A hidden
    // HUD counts as settled, which lets the pause key close the notice of a lost pad.
    showIngameUITime = IsShown(ingameUI) ? std::min(showIngameUITime, now) : kInfinity;
    return !IsShown(ingameUI) || now - showIngameUITime >= 0.75f;
}

void PlaneSteering::WatchController() {
    const bool connected = ControllerInput::HaveAttachedJoystick();
    // The exchange stores the new state and returns the old one, so padLost is set only in the
    // pass in which the pad vanishes. A pad that returns before the notice is shown withdraws it.
    if (std::exchange(lastJoystickConnected, connected) && !connected) padLost = true;
    if (connected) padLost = false;
    // A window that is open has paused the game already, so the notice waits until it closes.
    if (!padLost || !IsShown(ingameUI)) return;
    padLost = false;
    PauseManager::Pause();
    ingameUI->SetActive(false);
    SetActive(pausedMessage, true);
}

void PlaneSteering::ReadMenuActions() {
    const HudLayout& hud = Hud();
    if (ControllerInput::GetPause() && (IsOffered(ingameUI) || IsShown(pausedMessage))) {
        // Any running speed goes to 0, and a stopped game resumes at 1, not at an earlier slower
        // speed.
        PauseManager::SetTimeScale(Time::Scale() > 0 ? 0 : 1);
        SetActive(pauseSign, true);
        if (IsShown(pausedMessage)) {
            pausedMessage->SetActive(false);
            ingameUI->SetActive(true);
        }
    }
    if (ControllerInput::GetNextPlane() && IsOffered(ingameUI) && !IsPlaneLost()) NextPlane(true);

    const bool viewAction = ControllerInput::GetMissileView();
    // One key enters and leaves the missile view. If the entry button takes the click, nothing
    // more happens; if it is hidden or refuses, the same key tries the exit button. Cancel only
    // ever tries the exit.
    if (!(viewAction && Click(hud.missileViewButton)) && (viewAction || ControllerInput::GetUIActionCancel())) {
        Click(missileViewOffButton);
    }
    if (ControllerInput::GetPlanesList()) Click(hud.planesListButton);
    // The button must have been visible at the previous reading too, so a press that has just
    // brought it back does not click it at once.
    if (menuButtonVisibleInPrevUpdate && ControllerInput::GetMenu()) Click(hud.menuButton);
    menuButtonVisibleInPrevUpdate = IsShown(hud.menuButton);
}

void PlaneSteering::ReadFlightActions() {
    const HudLayout& hud = Hud();
    if (ControllerInput::GetShootPrimary()) {
        // In bomb mode the trigger never falls back to the gun, even when the bomb counter is not
        // offered. The dive sight drops bombs without asking for a counter.
        if (bomb ? IsOffered(hud.bombText) : diveMode) {
            DropBomb();
        } else if (!bomb && IsOffered(hud.gunButton)) {
            ShootGun();
        }
    }
    if (ControllerInput::GetAim() && IsOffered(hud.aimButton)) Aim();
    if (ControllerInput::GetAccelerate() && (IsOffered(hud.accelerateButton1) || IsShown(hud.accelerateButton2))) {
        Accelerate();
    }
    if (ControllerInput::GetLaunchRocket() && IsOffered(hud.rocketText)) LaunchRocket();
    if (ControllerInput::GetShoot20mm() && IsOffered(hud.cannon20mmText)) Shoot20mm();
    if (ControllerInput::GetSwitchGunBomb() && IsOffered(hud.bombModeButton)) SwitchGunBomb();
    if (ControllerInput::GetDropTorpedo() && IsOffered(hud.torpedoText)) DropTorpedo();
    if (ControllerInput::GetSwitchBackCannons() && IsShown(hud.backCannonsButton)) SwitchBackCannons();
}

/// On the desktop the aim button is a hint, shown only when there is something to lock on to.
void PlaneSteering::UpdateAimButton() {
    if (uiMode != eUI::PC || !plane) return;
    const bool armed =
        backCannonsMode ? !plane->backCannons.empty() : plane->HasCannon() || (cannon20mm && cannon20mm->HasAmmo());
    // ReadFlightActions takes the aim key only while this button is offered, so hiding it closes
    // the key as well. Bomb mode needs no target, because Aim only narrows the view there. A held
    // target spares the search.
    SetActive(Hud().aimButton, bomb || (armed && (aimTarget || CalcAimTarget())));
}

void PlaneSteering::UpdateGauges() {
    const HudLayout& hud = Hud();
    const bool desktop = uiMode == eUI::PC;
    HudLayout::ShowGauge(hud.planeHP, hull ? hull->GetDamage() : 0, true);
    HudLayout::ShowGauge(hud.accTemp, booster.accTime, desktop || booster.accTime > 0);
    // Cooling sits behind the return in LateUpdate, so the booster does not recover during a
    // pause.
    booster.Cool(Time::Delta(), plane->overdrive);

    const float heat = plane->cannon ? plane->cannon->GetTemperature() : 0;
    HudLayout::ShowGauge(hud.gunTemp, heat, plane->cannon && (desktop ? !bomb && !backCannonsMode : heat > 0));
}

void PlaneSteering::UpdateAmmoTexts() {
    // A plane is only returned when there is an instance, so this one test covers both uses below.
    if (!GetPlane()) return;
    instance->Hud().ShowArmament(*instance->plane, instance->bomb, instance->backCannonsMode);
}

void PlaneSteering::UnPause() {
    Hud().ApplySettings();
}

/// Whoever opens a menu in a dive comes back to level flight.
void PlaneSteering::LevelOffInMenus() {
    const bool inMenu = Time::Scale() < 0.1f && !IsOffered(ingameUI) && !IsShown(pausedMessage) && !IsShown(hiddenUI);
    // Positive pitch is nose down: 30 becomes 0, while a climb at -10 is kept.
    if (inMenu && plane) plane->pitch = std::min(plane->pitch, 0.0f);
}

void PlaneSteering::OnTestModePause() {
    PauseManager::SetTimeScale(Time::Scale() > 0 ? 0 : 1);
}

void PlaneSteering::WhenFocusChanged(bool focused) {
    if (!focused) {
        // The old scale is kept so that a game paused before the focus went is still paused when
        // it returns. The exchange below empties it, so gaining focus without an earlier loss
        // changes nothing.
        timeScaleBeforeLostFocus = Time::Scale();
        PauseManager::Pause();
    } else if (const auto scale = std::exchange(timeScaleBeforeLostFocus, std::nullopt)) {
        PauseManager::SetTimeScale(*scale);
    }
    UpdateLockedMouse();
}

void PlaneSteering::AfterControlsSetupClosed() {
    UpdateLockedMouse();
    UpdateEnabledInGameColliders();
}

void PlaneSteering::UpdateLockedMouse() {
    if (!Platform::PC() || Platform::editor()) return;
    Screen::ConfineCursor(Time::Scale() > 0 && ControllerInput::HaveAttachedMouseWithMappedFlySteering());
}

void PlaneSteering::UpdateCursorVisible() {
    if (!Platform::PC() || Platform::editor()) return;
    // A stopped game or a hidden HUD counts as a menu, except while hiddenUI is open for a look at
    // the scene.
    const bool inMenu = (Time::Scale() == 0 || !IsShown(ingameUI)) && !IsShown(hiddenUI);
    const bool wanted = inMenu || MUI_data::Get(eCheck::showCursor) || waitingFor == StickInput::eWait::mouseInCenter;
    if (std::exchange(cursorVisible, wanted) != wanted) Screen::SetCursorVisible(wanted);
}

/// A mouse that steers must not press the buttons that it strays over.
void PlaneSteering::UpdateEnabledInGameColliders() {
    inGameButtonsCollidersEnabled =
        !((HasDesktopControls() || Platform::editor()) && ControllerInput::HaveAttachedMouseWithMappedFlySteering());
    Hud().SetTouchable(inGameButtonsCollidersEnabled);
}

}  // namespace dovrask
