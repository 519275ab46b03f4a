#pragma once

#include <functional>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "input/action_map.h"

namespace dovrask {

/// The remapping screen as the input sees it: the menus provide it, and the input opens it for the player.
class ControlsSetup : public Component {
public:
    virtual void Open(ActionMap& map, std::function<void()> afterClosed) = 0;
    virtual void Refresh() const = 0;
};

/// What to show for a binding: the name of a key, or one character of a gamepad's glyph font.
struct ControlText {
    std::string text;
    FontPtr glyphFont;
};

/// The one place where the game reads the player's actions. Its object is made when it is first needed, and answers
/// neutrally until it has started. With `checkMapper`, a query gets nothing while the remapping screen is open.
class ControllerInput final : public Component {
public:
    using eAction = dovrask::eAction;

    static void Describe(TypeBuilder<ControllerInput>& type);

    static void ForceCreate();
    static bool IsCreated() { return instance && instance->startedDelayed; }
    /// Switches every query on or off.
    static void SetEnabled(bool on);
    static void OnChangedLanguage();

    static bool HaveAttachedJoystick();
    static bool HaveAttachedMouse();
    static bool HaveAttachedMouseWithMappedFlySteering();
    static bool HaveAttachedJoystickWithMappedFlySteering();
    static bool HaveAttachedJoystickSupportingVibration();
    /// The menus follow whichever was used last, the gamepad or the pointer.
    static bool HaveUIInputFromJoystick() { return instance && instance->uiInputFromJoystick; }

    static bool GetActionHold(eAction action, bool checkMapper = true);
    static bool GetActionDown(eAction action, bool checkMapper = true);

    /// x is right and y is nose up.
    static Vec2 GetFlyVector();
    /// Whether the mouse steers now, where it is the way to steer.
    static bool SteersWithMouse() { return instance && instance->useMouseInput; }
    /// The mouse's place, from the screen's middle in half heights of the screen, as a stick: nothing inside the
    /// neutral ring, then gentle near it, so that a small slip of the hand is no steep climb, and full at the reach.
    /// The player's sensitivity, from 0 to 1, halves or doubles the reach; at 0.5 it is the screen's half height.
    static Vec2 MouseStick(Vec2 pointer, float sensitivity);
    /// Where the mouse must be for a stick, the other way round.
    static Vec2 MouseFor(Vec2 stick, float sensitivity);
    /// The setting, read when it is first needed.
    static float MouseSensitivity();
    static constexpr float kMouseNeutral = 0.06f;
    static bool GetAccelerate() { return GetActionHold(eAction::Accelerate); }
    static bool GetAim() { return GetActionHold(eAction::Aim); }
    static bool GetShootPrimary() { return GetActionHold(eAction::ShootPrimary); }
    static bool GetShoot20mm() { return GetActionHold(eAction::Shoot20mm); }
    static bool GetSwitchGunBomb() { return GetActionDown(eAction::SwitchGunBomb); }
    static bool GetLaunchRocket() { return GetActionDown(eAction::LaunchRocket); }
    static bool GetDropTorpedo() { return GetActionDown(eAction::DropTorpedo); }
    static bool GetMissileView() { return GetActionDown(eAction::MissileView); }
    static bool GetPlanesList() { return GetActionDown(eAction::PlanesList); }
    static bool GetNextPlane() { return GetActionDown(eAction::NextPlane); }
    static bool GetPause() { return GetActionDown(eAction::Pause); }
    static bool GetSwitchBackCannons() { return GetActionDown(eAction::SwitchBackCannons); }
    /// The back key counts too, while no key is bound to the menu.
    static bool GetMenu();

    static void OnStartMissionWithJoystickFlyInput() { UseMouseInput(false); }
    static void OnStartMissionWithVJFlyInput() { UseMouseInput(false); }
    static void OnStartMissionWithAccelerometerFlyInput() { UseMouseInput(false); }
    static void OnStartMissionWithMouseFlyInput();

    static void OnPlaneHit() { Rumble(0.8f, 0, 0.2f); }
    /// Machine guns fire too often to be felt.
    static void OnPlaneShoot() {}
    static void OnPlaneShoot20mm() { Rumble(0.5f, 1, 0.1f); }
    static void OnPlaneDropBomb() { Rumble(1, 1, 0.2f); }
    static void OnPlaneLaunchRocket() { Rumble(1, 1, 0.2f); }
    static void OnPlaneDropTorpedo() { Rumble(1, 1, 0.2f); }

    static Vec2 GetUISelectionVector(bool checkMapper = true);
    static bool GetUIActionCancel(bool checkMapper = true) {
        return GetActionDown(eAction::UI_Action_Cancel, checkMapper);
    }
    static bool GetUIActionContext3() { return GetActionDown(eAction::UI_Action_Context3); }
    static bool GetUIActionContext4() { return GetActionDown(eAction::UI_Action_Context4); }
    static bool GetUIActionPrev() { return GetActionDown(eAction::UI_Action_Prev); }
    static bool GetUIActionNext() { return GetActionDown(eAction::UI_Action_Next); }
    static Vec2 GetUIBaseCameraVector();
    static bool GetUIBaseCameraZoom() { return GetActionHold(eAction::UI_BaseCamera_Zoom); }

    /// False if there is no remapping screen to open.
    static bool OpenControlsSetup(std::function<void()> callbackAfterClosed);
    static bool IsControlsSetupOpen();

    /// The binding that suits the device in use, if the action has one.
    static std::optional<ControlText> GetActionControlText(eAction action);
    static ControlText GetElementText(const Element& element);
    static std::string TranslateControlKeyName(std::string_view name);

    /// Goes back, in the menus and in flight.
    static constexpr eKey backKeyCode = eKey::Escape;
    /// In unscaled seconds. The pointer handler of the interface notes it, and the menus follow whichever of the
    /// pointer and the gamepad was used last.
    static inline float lastMUIClickTimeUnscaled = 0;

private:
    void WhenCreated() override;
    void WhenStarted() override { Run(StartDelayed()); }
    void Update() override;

    /// The object, made if need be, when it is ready to answer.
    static ControllerInput* Ready(bool checkMapper = false);
    static void UseMouseInput(bool on);
    static void Rumble(float level, int motor, float seconds);

    Routine StartDelayed();
    void ApplyDeviceOptions();
    bool Noted(bool active, eAction action);
    Vec2 StickVector(eAction x, eAction y, float activeAbove);
    void ChooseMouseSteering(bool gamepadSteers);
    bool CanSteerWith(eDevice device) const;

    static inline Ref<ControllerInput> instance;

    Ref<ControlsSetup> mapper;
    ActionMap actions;
    bool isEnabled = true;
    bool startedDelayed = false;
    bool useMouseInput = false;
    bool uiInputFromJoystick = false;
    bool lastHaveAttachedJoystick = false;
    float nextCheckRestoreMouseInput = 0;
    float lastJoyInputTime = 0;
};

}  // namespace dovrask
