#pragma once

#include <array>

#include "engine/scene/object.h"
#include "flight/player/booster.h"
#include "flight/player/stick_input.h"
#include "flight/weapons/missile_kind.h"

namespace dovrask {

class BombBay;
class Cannon20mm;
class CannonAI;
class HudLayout;
class Hull;
class PlaneBody;
class RocketBay;
class TorpedoBay;

/// The player's hands in a mission: it flies the current plane, works its weapons and keeps the player's group. It
/// acts in the late pass, for the next frame's flight step. Without one, the static queries answer none or no.
class PlaneSteering final : public Component {
public:
    static void Describe(TypeBuilder<PlaneSteering>& type);
    void Validate(Findings& findings) const override;

    enum class eUI { mobile, PC };

    static inline Ref<PlaneSteering> instance;
    static inline Ref<BombBay> bombBay;  // the current plane's
    static inline Ref<Hull> aimTarget;
    static inline bool steeringEnabled = false;
    static inline float bombViewY = 0;

    // The group.
    static PlaneBody* GetPlane() { return instance ? instance->plane.Get() : nullptr; }
    static Hull* GetHull() { return instance ? instance->hull.Get() : nullptr; }
    static Vec3 Pos();
    /// A lost plane leaves an empty slot.
    static const std::vector<Ref<PlaneBody>>& GetPlanes() { return planes; }
    static void AddPlane(PlaneBody* newcomer);
    static bool IsPlayer(const Hull* candidate);
    static void SetPlane(PlaneBody* chosen);
    /// Hands the survivors' damage back to the career.
    static void ApplyPlanesHP();
    void NextPlane(bool checkDist);
    void OnPlaneCrashedGroundOrHull() { planeCrashedGroundOrHull = true; }
    static void OnFlyReload();

    // Flying.
    void Accelerate();
    void Brake();
    void BrakeBomb();
    void BrakeBack();
    static Vec2 GetBackCannonJoystick() { return instance ? instance->backCannonJoystick : Vec2(); }
    bool IsInputFromController() const { return input.IsFromController(); }
    bool CanShowControlsHelpers() const { return !StickInput::CanTilt() || IsInputFromController(); }

    // Weapons. `Aim` must be repeated every frame to hold its lock.
    void Aim();
    Hull* CalcAimTarget() const;
    void ShootGun();
    void Shoot20mm();
    void DropBomb();
    void LaunchRocket();
    void DropTorpedo();
    void SwitchGunBomb();
    void SwitchBackCannons() { SetBackCannonsMode(!backCannonsMode); }
    void BombModeOff();
    void DiveModeOn();
    void DiveModeOff();
    static bool IsBombMode() { return instance && instance->bomb; }
    static bool IsDiveMode() { return instance && instance->diveMode; }
    static bool IsInBackCannonsMode() { return instance && instance->backCannonsMode; }
    static bool IsAiming() { return instance && instance->aimMode > 0 && aimTarget; }
    static bool IsAICannonControlledByPlayer(const CannonAI& gunner);

    // The screen.
    HudLayout& Hud() const { return *uiModeGroups[ToInt(uiMode)]; }
    static void UpdateAmmoTexts();
    static bool AreInGameButtonsCollidersEnabled() { return instance && instance->inGameButtonsCollidersEnabled; }
    void AfterControlsSetupClosed();
    void UnPause();
    void OnTestModePause();

    Ref<Object> ingameUI;
    Ref<Object> pausedMessage;  // shown when the pad is lost
    Ref<Object> hiddenUI;       // the window that hides the interface for a look at the scene
    Ref<Object> pauseSign;      // shown while the pause key holds the game
    Ref<Object> testModePauseButton;
    Ref<Object> missileViewOffButton;

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void WhenFocusChanged(bool focused) override;
    void LateUpdate() override;

    Routine HandOverControls();
    void EnableSteering();
    bool HasHudSettled();
    void WatchController();
    void ReadMenuActions();
    void ReadFlightActions();
    void UpdateAimButton();
    void UpdateGauges();
    void LevelOffInMenus();
    void UpdateLockedMouse();
    void UpdateCursorVisible();
    void UpdateEnabledInGameColliders();

    void Fly();
    Vec2 ReadStick();
    void HoldBombRun();
    void LimitThrottle();
    Vec2 ManRearGuns(const Vec2& stick);
    void KeepOffGround(Vec2& stick);

    void SetBombMode(bool on);
    void SetBackCannonsMode(bool on);
    void LeaveModes();
    void UpdateDiveMode();
    void UpdateTorpedoState();
    void LockTarget();
    Vec3 LeadTarget();
    void SteerAt(const Vec3& direction);
    void DropLock();
    void HintAtReload();

    void MakeCurrent(PlaneBody& chosen);
    PlaneBody* GetNextPlane(bool checkDist) const;
    bool IsPlaneLost() const;
    Routine CountPlanes();
    Routine WatchForLoss();

    static inline std::vector<Ref<PlaneBody>> planes;

    std::vector<Ref<HudLayout>> uiModeGroups;  // by `eUI`
    float aimArea = 0.96f;                     // the cosine within which the guns swing on to a locked target

    Ref<PlaneBody> plane;
    Ref<Hull> hull;
    Ref<Cannon20mm> cannon20mm;
    Ref<TorpedoBay> torpedoBay;
    Ref<RocketBay> rocketBay;
    bool planeKamikaze = false;
    bool planeCrashedGroundOrHull = false;

    StickInput input;
    StickInput::eWait waitingFor = StickInput::eWait::nothing;
    Booster booster;
    bool accelerateFlag = false;  // boosted since the last late pass

    bool bomb = false;
    bool diveMode = false;
    bool lockNextDive = false;
    bool backCannonsMode = false;
    float backCannonsTurningDir = 0;  // the stick that is taking the plane back to the area, if any
    Vec2 backCannonJoystick;

    int aimMode = 0;  // late passes for which the lock still holds
    Vec3 aimPos = kNoAimPoint;
    Ref<Hull> lastAimTarget;
    Vec2 aimJoystick;
    float aimMul = 0;  // how much of the stick the lock has taken over
    float lastShootOrAimTime = -kInfinity;

    bool torpedoReady = false;
    float lastCheckTorpedoHTime = -kInfinity;
    float lastOutOfAmmoCheckTime = 0;
    float lastOutOfAmmoMsgTime = -kInfinity;
    bool displayedOutOfAmmoMsg = false;

    eUI uiMode = eUI::PC;
    float startTime = kInfinity;  // when the scene had faded in
    float showIngameUITime = kInfinity;
    float lastTimeScale = 1;
    std::optional<float> timeScaleBeforeLostFocus;
    bool lastJoystickConnected = false;
    bool padLost = false;  // and not told yet
    bool menuButtonVisibleInPrevUpdate = false;
    bool inGameButtonsCollidersEnabled = false;
    bool cursorVisible = true;
};

}  // namespace dovrask
