#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/scene/object.h"
#include "input/action.h"

namespace dovrask {

class MUI_ClippedScroll;
class MUI_Scroll;

/// Lets a gamepad work the controls below its object. Of the windows that are shown, the one nearest to the camera
/// has the focus: its selection moves with the stick and the direction buttons, and is clicked by `uiClickAction`.
class ControllerSelectionWindow final : public Component {
public:
    using NextControl = std::function<Object*(Object& selected, const Vec2& direction)>;

    // How fast the gamepad moves the hangar's camera, per second.
    static constexpr float cameraSpeedX = 90;
    static constexpr float cameraSpeedY = 90;
    static constexpr float cameraSpeedZoom = 2;

    static void Describe(TypeBuilder<ControllerSelectionWindow>& type);
    void Validate(Findings& findings) const override;

    static ControllerSelectionWindow* GetFocusWindow();
    bool IsFocusWindow() const { return GetFocusWindow() == this; }
    static bool IsSelectableObject(const Object& control);
    /// All that is drawn of a control, flattened to z = 0.
    static Bounds GetBounds(const Object& control, bool forEnsureVisible);
    static void IgnoreActionClickInThisFrame() { ignoreActionClickInThisFrame = Time::Frame(); }

    /// None clears the selection. What cannot be selected, or is not in this window, is ignored.
    void SelectObject(Object* control);
    void SelectFirstControl(bool force);
    void SelectNextObjectInDirection(const Vec2& direction);
    void SelectFurthermostControl();
    /// For a list that has just been rebuilt.
    void OnChangedContents();
    Object* GetSelectedObject() const { return selected; }

    void SetDefaultFirstSelected(Object* control) { defaultFirstSelected = control; }
    void OneTimeChangeDefaultFirstSelected(Object* control) { oneTimeFirstSelected = control; }
    void OneTimeChangeCurrentAsDefaultFirstSelected() { oneTimeFirstSelected = selected; }
    void SetCallbackNextControlFromDir(NextControl callback) { callbackNextControlFromDir = std::move(callback); }
    void SetUIClickAction(eAction action) { uiClickAction = action; }
    void SetShowActionIconOnSelection(bool show) { showActionIconOnSelection = show; }

    Ref<Object> defaultFirstSelected;

private:
    /// A direction that the player has just asked for.
    struct Push {
        Vec2 direction;
        bool byStick = false;
    };

    void WhenEnabled() override;
    void Update() override;
    void LateUpdate() override;
    void WhenDisabled() override;

    Routine SelectFirstSoon();
    std::vector<Object*> Controls() const;
    Object* FirstControl();
    Object* NextControlTowards(Vec2 direction) const;
    float ScoreOf(const Object& candidate, const Rect& from, const Vec2& direction) const;
    void Select(Object* control);
    Object* Highlight(Object& control);

    Push ReadPush();
    Vec2 HeldButtons() const;
    bool ContinueScrolling();
    void StartScrolling(const Push& push);
    void StopScrolling();

    static inline int ignoreActionClickInThisFrame = -1;

    float selectNextAngleMargin = 60;
    float selectNextPriorDistanceMul = 20;
    bool selectDirOnlyRightAngles = false;
    eAction uiClickAction = eAction::UI_Action_OK;
    bool showActionIconOnSelection = false;
    NextControl callbackNextControlFromDir;

    Ref<Object> selected;
    Ref<Object> oneTimeFirstSelected;
    Ref<Object> selectionFrame;
    Ref<Object> selectionActionIcon;
    Ref<MUI_Scroll> scrollingScroller;
    Ref<MUI_ClippedScroll> scrollingClippedScroll;
    Push scrolling;
    bool haveJoystickUI = false;
    bool selectionVectorPressed = false;
    bool afterSelectedFirstControl = false;
};

/// While the remapping screen is open, only its own controls get any input.
bool YieldsToMapper(const Object& control);

}  // namespace dovrask
