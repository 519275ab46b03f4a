#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/scene/object.h"
#include "input/action.h"

namespace dovrask {

class ControllerSelectionWindow;

/// What a gamepad has selected is marked in this green.
inline constexpr Color kGamepadSelection{0, 0.78125f, 0, 1};

NAMED_ENUM(eIconLocation, Default, Top, Right, Left, Bottom, TopLeft, TopRight, BottomRight, BottomLeft);

/// What a control needs only if it departs from the usual gamepad navigation: a shortcut with its glyph, a highlight
/// of its own, or being left out.
class ControllerSelectable final : public Component {
public:
    using eIconLocation = dovrask::eIconLocation;

    static void Describe(TypeBuilder<ControllerSelectable>& type);

    /// Puts the gamepad's glyph for an action beside an object, reusing an earlier icon if one is given. None if the
    /// action's binding has no glyph.
    static Object* CreateActionIcon(Object& target, eAction action, eIconLocation location, Object* icon,
                                    bool checkIsOnScreen, float addCornerOffset);
    /// Whether the action went down and nothing else has been clicked by an action in this frame.
    static bool TakeActionClick(eAction action, const Object& control);

    /// Clicks the control if its shortcut was pressed. It does so by itself while its window has the focus.
    void StepClick() const;
    bool IsDisabledIfColliderVisible() const;
    Object* GetIconSubobject() const { return iconSubobject; }

    bool disableSelection = false;
    bool enabledIfRendererDisabled = false;
    eAction action = eAction::none;
    bool showActionIcon = true;
    eIconLocation iconLocation = eIconLocation::Default;
    Ref<Object> customSelection;
    std::vector<Ref<Object>> excludeSubobjectsFromBounds;
    std::vector<Ref<Object>> includeObjectsInVisibilityBounds;
    std::vector<Ref<Object>> disableSelectionIfColliderVisible;
    /// Called with the glyph whenever that is made or refreshed.
    std::function<void(Object& icon)> ActionIconCreated;

private:
    void WhenCreated() override { SetActive(customSelection, false); }
    void WhenEnabled() override { iconIsStale = true; }
    void WhenStarted() override;
    void Update() override;
    void RefreshIcon();

    Ref<ControllerSelectionWindow> parentWindow;
    Ref<Object> iconSubobject;
    bool iconIsStale = true;
    bool haveJoystickUI = false;
};

/// Names a control's neighbours, where the nearest one in a direction is not the one meant.
class ControllerNextSelection final : public Component {
public:
    static void Describe(TypeBuilder<ControllerNextSelection>& type);

    Object* Towards(const Vec2& direction) const;

    Ref<Object> left;
    Ref<Object> right;
    Ref<Object> top;
    Ref<Object> bottom;
};

}  // namespace dovrask
