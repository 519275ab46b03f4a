/*
 * Gives single controls their gamepad shortcuts: it shows the glyph of the bound action beside the
 * control and sends the control a "Click" when that action goes down. Update watches the window's
 * focus and the gamepad's use, rebuilds the glyph when either changes the outcome, and passes on
 * to StepClick while the window is focused. CreateActionIcon and TakeActionClick are also called
 * by the selection window, for the icon and the click of whatever is selected.
 */
#include "ui/navigation/controller_selectable.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "ui/mui_input.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"

namespace dovrask {
namespace {

constexpr float kIconDepth = 0.4f;

/// On which side of a box an icon is, by axis.
Vec2 SideOf(eIconLocation location) {
    using enum eIconLocation;
    switch (location) {
        case Top: return {0, 1};
        case Right: return {1, 0};
        case Left: return {-1, 0};
        case Bottom: return {0, -1};
        case TopRight: return {1, 1};
        case BottomRight: return {1, -1};
        case BottomLeft: return {-1, -1};
        default: return {-1, 1};
    }
}

/// Moves away from the first edge of the view that the icon crosses, and only from that one.
Vec2 SideOnScreen(Vec2 side, const Rect& icon) {
    const Rect view = MUI_Input::View();
    // The horizontal axis is tried first, so an icon at the top left that crosses both the left
    // and the top edge goes to the right and stays at the top.
    for (int axis : {0, 1}) {
        if (icon.min[axis] >= view.min[axis] && icon.max[axis] <= view.max[axis]) continue;
        side[axis] = icon.min[axis] < view.min[axis] ? 1 : -1;
        break;
    }
    return side;
}

}  // namespace

void ControllerSelectable::Describe(TypeBuilder<ControllerSelectable>& type) {
    using Self = ControllerSelectable;
    type.Field("disableSelection", &Self::disableSelection)
        .Field("enabledIfRendererDisabled", &Self::enabledIfRendererDisabled)
        .Field("action", &Self::action)
        .Field("showActionIcon", &Self::showActionIcon)
        .Field("iconLocation", &Self::iconLocation)
        .Field("customSelection", &Self::customSelection)
        .Field("excludeSubobjectsFromBounds", &Self::excludeSubobjectsFromBounds)
        .Field("includeObjectsInVisibilityBounds", &Self::includeObjectsInVisibilityBounds)
        .Field("disableSelectionIfColliderVisible", &Self::disableSelectionIfColliderVisible);
}

void ControllerSelectable::WhenStarted() {
    parentWindow = object().GetInParents<ControllerSelectionWindow>();
    if (!parentWindow) Log::Warning("no parent window for {}", object().Path());
}

void ControllerSelectable::Update() {
    if (!parentWindow || action == eAction::none) return;
    // Only the window that would answer a shortcut shows its glyphs.
    const bool focused = parentWindow->IsFocusWindow();
    const bool wanted = focused && ControllerInput::HaveUIInputFromJoystick();
    // The exchange stands first so that it runs even when the icon is stale, and RefreshIcon reads
    // the new value.
    if (std::exchange(haveJoystickUI, wanted) != wanted || iconIsStale) RefreshIcon();
    if (focused) StepClick();
}

void ControllerSelectable::RefreshIcon() {
    iconIsStale = false;
    Object* icon = showActionIcon && haveJoystickUI
                       ? CreateActionIcon(object(), action, iconLocation, iconSubobject, true, 0)
                       : nullptr;
    // No icon comes back if the glyph is unwanted or the action has none, and the earlier one is
    // then removed.
    if (!icon && iconSubobject) iconSubobject->Destroy();
    iconSubobject = icon;
    if (icon && ActionIconCreated) ActionIconCreated(*icon);
}

bool ControllerSelectable::IsDisabledIfColliderVisible() const {
    return std::ranges::any_of(disableSelectionIfColliderVisible, [](const Object* blocker) {
        const Collider* collider = blocker ? blocker->Get<Collider>() : nullptr;
        return collider && collider->IsLive();
    });
}

bool ControllerSelectable::TakeActionClick(eAction action, const Object& control) {
    // Shared by all controls and windows, so the first to take a click in a frame shuts out the
    // rest until the next.
    static int lastClickFrame = -1;
    if (lastClickFrame == Time::Frame() || !ControllerInput::GetActionDown(action, YieldsToMapper(control)))
        return false;
    lastClickFrame = Time::Frame();
    return true;
}

void ControllerSelectable::StepClick() const {
    // A button that the pointer could not hit has no shortcut either.
    const auto* collider = object().Get<Collider>();
    if (action == eAction::none || (collider && !collider->IsEnabled()) || IsDisabledIfColliderVisible()) return;
    if (TakeActionClick(action, object())) object().Send("Click");
}

Object* ControllerSelectable::CreateActionIcon(Object& target, eAction action, eIconLocation location, Object* icon,
                                               bool checkIsOnScreen, float addCornerOffset) {
    const auto control = ControllerInput::GetActionControlText(action);
    if (!control || !control->glyphFont) return nullptr;
    if (!icon) icon = Templates::Place("INPUT/GlyphText_UI");
    // Inactive ones count because the selection window hides its icon before handing it back for
    // reuse.
    TextMesh* text = icon ? icon->GetInChildren<TextMesh>(eSearch::includeInactive) : nullptr;
    if (!text) return nullptr;
    text->text = control->text;
    text->font = control->glyphFont;

    // A reused icon may still hang under the target, and GetBounds would then count it into the
    // target's box unless it is tagged "Navigation".
    icon->AttachTo(nullptr);
    const Rect box = ControllerSelectionWindow::GetBounds(target, false).Front();
    icon->transform().SetLocalScale(Vec3(MUI_data::scale));
    icon->SetActive(true);
    const Vec2 size = text->WorldBounds().Size();

    const bool besideText = target.Get<TextMesh>() != nullptr;
    const auto placeAt = [&](const Vec2& side) {
        const bool corner = side.x != 0 && side.y != 0;
        // Beside a box 4 wide, an icon 1 wide sits 2 + 0.2 from the centre and overlaps the edge
        // by 0.3; beside text it is 2 + 0.5 and just touches. At a corner with no offset it is
        // centred on the corner itself.
        const float gap = corner ? std::max(addCornerOffset, besideText ? 0.5f : 0) : besideText ? 0.5f : 0.2f;
        return box.Center() + side * (box.Size() / 2.0f + size * gap);
    };
    Vec2 place = placeAt(SideOf(location));
    // The wished place has to be worked out first, as its overlap with the view decides the side.
    if (checkIsOnScreen) place = placeAt(SideOnScreen(SideOf(location), {place - size / 2.0f, place + size / 2.0f}));
    icon->transform().SetPosition({place, target.transform().Position().z - kIconDepth});
    icon->SetParent(&target);
    NoteContentsChanged(target);
    return icon;
}

void ControllerNextSelection::Describe(TypeBuilder<ControllerNextSelection>& type) {
    using Self = ControllerNextSelection;
    type.Field("left", &Self::left)
        .Field("right", &Self::right)
        .Field("top", &Self::top)
        .Field("bottom", &Self::bottom);
}

Object* ControllerNextSelection::Towards(const Vec2& direction) const {
    // A tie goes to the vertical neighbour: (0.5, 0.5) gives top.
    if (std::abs(direction.x) > std::abs(direction.y)) return direction.x > 0 ? right : left;
    return direction.y > 0 ? top : bottom;
}

}  // namespace dovrask
