/*
 * Moves a gamepad's selection among the controls of a window and clicks the selected one. Each
 * Update reads a push, follows the switch between gamepad and pointer, and then lets the push go
 * to a scroll in progress, a slider or the next control; if no control lies that way, it starts to
 * scroll. Changes of selected go through Select, so highlight, icon and keyboard input stay in
 * step with it. LateUpdate does the clicking. Windows share a list of those enabled, from which
 * the one with the focus is picked; the others neither scroll nor click.
 */
#include "ui/navigation/selection_window.h"

#include "engine/physics/collider.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/platform.h"
#include "input/controller_input.h"
#include "ui/buttons/buttons.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/input_text.h"
#include "ui/controls/slider.h"
#include "ui/layout/screen_layout.h"
#include "ui/mui_init.h"
#include "ui/mui_sound.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/scroll/scroll.h"

namespace dovrask {
namespace {

constexpr Vec2 kExtendText{0.08f, 0.05f};
constexpr float kExtendSelection = 0.2f;
constexpr float kExtendEnsureVisible = 0.3f;
constexpr float kFrameDepth = 0.3f;
constexpr float kAxisPressedMargin = 0.7f;
constexpr float kAxisReleasedMargin = 0.2f;
constexpr float kSliderSpeed = 0.75f;
constexpr float kScrollerSpeed = 10;
/// Added to a control's score so that the selection leaves a scroll view last of all.
constexpr float kLeavingScrollPenalty = 1'000'000;

// Holds bare pointers, so each window must leave it in WhenDisabled before it is destroyed.
std::vector<ControllerSelectionWindow*> activeWindows;

int AxisOf(const Vec2& direction) {
    return std::abs(direction.x) > std::abs(direction.y) ? 0 : 1;
}

Vec2 AlongOneAxis(const Vec2& direction) {
    return AxisOf(direction) == 0 ? Vec2(direction.x, 0) : Vec2(0, direction.y);
}

float AngleTo(const Vec2& direction, const Vec2& offset) {
    // A zero offset has no direction and counts as straight ahead; ScoreOf meets it when a box
    // covers the other's centre.
    return Normalized(offset) == Vec2(0) ? 0 : AngleBetween(Vec3(direction, 0), Vec3(offset, 0));
}

Vec2 NearestIn(const Rect& box, const Vec2& point) {
    return glm::clamp(point, box.min, box.max);
}

template <class View>
bool LeavesView(const Object& from, const Object& to) {
    const View* view = from.GetInParents<View>();
    return view && !to.IsInside(view->object());
}

template <class View>
void BringIntoView(const Object& control) {
    View* view = control.GetInParents<View>();
    if (!view) return;
    const float margin = kExtendEnsureVisible * MUI_data::scale;
    view->EnsureVisible(ControllerSelectionWindow::GetBounds(control, true).min - margin);
    // Measured again, since the first call may have scrolled the control.
    view->EnsureVisible(ControllerSelectionWindow::GetBounds(control, true).max + margin);
}

}  // namespace

bool YieldsToMapper(const Object& control) {
    return !ControllerInput::IsControlsSetupOpen() || !control.GetInParents<ControlsSetup>();
}

void ControllerSelectionWindow::Describe(TypeBuilder<ControllerSelectionWindow>& type) {
    using Self = ControllerSelectionWindow;
    type.Field("defaultFirstSelected", &Self::defaultFirstSelected)
        .Field("selectNextAngleMargin", &Self::selectNextAngleMargin)
        .Field("selectNextPriorDistanceMul", &Self::selectNextPriorDistanceMul)
        .Field("selectDirOnlyRightAngles", &Self::selectDirOnlyRightAngles)
        .Field("uiClickAction", &Self::uiClickAction)
        .Field("showActionIconOnSelection", &Self::showActionIconOnSelection)
        .Method("OnChangedContents", &Self::OnChangedContents);
}

void ControllerSelectionWindow::Validate(Findings& findings) const {
    // The rig's camera sees only what an anchor places in front of it and scales to the screen: the window's own, one
    // that holds it, or those that hold its parts.
    if (!object().GetAllInChildren<MUI_setup_Anchor>(eSearch::includeInactive).empty()) return;
    // The nearest of the two decides: an anchor met first settles it, MUI_Init met first means
    // none lies between, and a window with neither above it passes.
    for (const Object* above = object().Parent(); above; above = above->Parent()) {
        if (above->Get<MUI_setup_Anchor>()) return;
        if (above->Get<MUI_Init>()) return findings.Require(false, "a window is seen only under an anchor of the rig");
    }
}

ControllerSelectionWindow* ControllerSelectionWindow::GetFocusWindow() {
    if (activeWindows.empty()) return nullptr;
    // The lowest z wins, and of equals the window enabled first. It is read on each call, so
    // moving a window can shift the focus.
    return std::ranges::min(activeWindows, {},
                            [](const Component* window) { return window->transform().Position().z; });
}

bool ControllerSelectionWindow::IsSelectableObject(const Object& control) {
    const auto* options = control.Get<ControllerSelectable>();
    const auto* effect = control.Get<MUI_click_Effect>();
    const bool isControl = options || effect || control.Get<TwoStateControl>() || control.Get<MUI_InputText>() ||
                           control.Get<Slider>() || control.Get<MUI_click_OpenUrl>();
    if (!isControl || !control.IsActive() || (effect && effect->IsDisabled())) return false;
    if (options && (options->disableSelection || options->IsDisabledIfColliderVisible())) return false;

    const auto* renderer = control.Get<Renderer>();
    if (renderer && !renderer->IsEnabled() && !(options && options->enabledIfRendererDisabled)) return false;
    const auto* collider = control.Get<Collider>();
    const auto* view = control.GetInParents<MUI_ClippedScroll>();
    // A disabled collider rules a control out unless its clipped view has scrolled it out of
    // sight; such a control stays selectable, as Select brings it into view.
    return !collider || collider->IsEnabled() || (view && view->IsClippedOutChild(control));
}

Bounds ControllerSelectionWindow::GetBounds(const Object& control, bool forEnsureVisible) {
    const auto* options = control.Get<ControllerSelectable>();
    const Vec3 margin(control.Get<TextMesh>() ? kExtendText * MUI_data::scale : Vec2(0), 0);
    // Starting from the position gives a control without renderers a box of no size there rather
    // than none.
    Bounds box = Bounds::Around(control.transform().Position());
    const auto add = [&](const Object* part) {
        const Renderer* renderer = part ? part->Get<Renderer>() : nullptr;
        if (renderer) box.Add(Bounds{renderer->WorldBounds().min - margin, renderer->WorldBounds().max + margin});
    };
    control.Visit([&](Object& part) {
        const bool excluded = options && std::ranges::any_of(options->excludeSubobjectsFromBounds,
                                                             [&](const Object* listed) { return listed == &part; });
        if (!excluded && part.Tag() != "Navigation") add(&part);
    });
    if (options && forEnsureVisible) std::ranges::for_each(options->includeObjectsInVisibilityBounds, add);
    box.min.z = box.max.z = 0;
    return box;
}

void ControllerSelectionWindow::WhenEnabled() {
    activeWindows.push_back(this);
    afterSelectedFirstControl = false;
    haveJoystickUI = ControllerInput::HaveUIInputFromJoystick();
    if (haveJoystickUI) Run(SelectFirstSoon());
}

void ControllerSelectionWindow::WhenDisabled() {
    // Clearing passes Select even without a gamepad, so the frame and the icon are put away with
    // the selection.
    Select(nullptr);
    selectionVectorPressed = false;
    StopScrolling();
    std::erase(activeWindows, this);
}

// A window that has just been shown is still filling itself.
Routine ControllerSelectionWindow::SelectFirstSoon() {
    co_await Frames(2);
    // The gamepad may have been put down in those two frames, and a selection made meanwhile is
    // kept.
    if (haveJoystickUI) SelectFirstControl(false);
}

std::vector<Object*> ControllerSelectionWindow::Controls() const {
    std::vector<Object*> controls;
    object().Visit([&](Object& candidate) {
        if (IsSelectableObject(candidate)) controls.push_back(&candidate);
    });
    return controls;
}

Object* ControllerSelectionWindow::FirstControl() {
    // Given up only when used: while it cannot be selected it waits for a later call.
    if (oneTimeFirstSelected && IsSelectableObject(*oneTimeFirstSelected))
        return std::exchange(oneTimeFirstSelected, nullptr);
    if (defaultFirstSelected && IsSelectableObject(*defaultFirstSelected)) return defaultFirstSelected;
    const std::vector<Object*> controls = Controls();
    if (controls.empty()) return nullptr;
    return std::ranges::max(controls, {}, [](const Object* control) { return control->transform().Position().y; });
}

Object* ControllerSelectionWindow::NextControlTowards(Vec2 direction) const {
    if (selectDirOnlyRightAngles) direction = AlongOneAxis(direction);
    // The callback comes first and its answer is taken as it stands, so it must name a selectable
    // control. Only if it and the named neighbours give nothing are the window's controls scored.
    if (Object* told = callbackNextControlFromDir ? callbackNextControlFromDir(*selected, direction) : nullptr)
        return told;
    for (const auto* neighbours : selected->GetAll<ControllerNextSelection>()) {
        if (Object* named = neighbours->Towards(direction); named && IsSelectableObject(*named)) return named;
    }

    const Rect from = GetBounds(*selected, false).Front();
    Object* best = nullptr;
    float bestScore = kInfinity;
    for (Object* candidate : Controls()) {
        const float score = candidate == selected ? kInfinity : ScoreOf(*candidate, from, direction);
        // An infinite score never beats the start value, so controls outside the angle, and the
        // selected one, leave best null, which makes Update scroll instead.
        if (score >= bestScore) continue;
        best = candidate;
        bestScore = score;
    }
    return best;
}

float ControllerSelectionWindow::ScoreOf(const Object& candidate, const Rect& from, const Vec2& direction) const {
    const Rect to = GetBounds(candidate, false).Front();
    // Both angles are tried so that a wide control is not judged by its centre alone. Take from as
    // a box of 2 by 2 around (0, 0), and to as one of 6 by 2 around (2, -3), with a push down:
    // entry is (0, -2), straight below, while the line from exit (1, -1) to the centre is about 27
    // degrees off. The angle is 0 and the gap, from (0, -2) to (0, -1), is 1.
    const Vec2 entry = NearestIn(to, from.Center());
    const Vec2 exit = NearestIn(from, to.Center());
    const float entryAngle = AngleTo(direction, entry - from.Center());
    const float exitAngle = AngleTo(direction, to.Center() - exit);
    const float angle = std::min(entryAngle, exitAngle);
    if (angle > selectNextAngleMargin) return kInfinity;

    const float gap =
        entryAngle < exitAngle ? Distance(entry, NearestIn(from, entry)) : Distance(exit, NearestIn(to, exit));
    const int viewsLeft =
        LeavesView<MUI_Scroll>(*selected, candidate) + LeavesView<MUI_ClippedScroll>(*selected, candidate);
    // The angle and the weighted gap are added, so selectNextPriorDistanceMul sets how much angle
    // a unit of distance is worth. The penalty is large but finite: a control outside the view is
    // still taken if none inside lies that way, before any scrolling starts.
    return angle + gap * selectNextPriorDistanceMul + static_cast<float>(viewsLeft) * kLeavingScrollPenalty;
}

void ControllerSelectionWindow::SelectObject(Object* control) {
    if (!control || (IsSelectableObject(*control) && control->IsInside(object()))) Select(control);
}

void ControllerSelectionWindow::SelectFirstControl(bool force) {
    if (selected && !force) return;
    Select(FirstControl());
    // Set even if no control was found, so that OnChangedContents tries again when some arrive.
    afterSelectedFirstControl = true;
}

void ControllerSelectionWindow::SelectNextObjectInDirection(const Vec2& direction) {
    if (Object* next = selected ? NextControlTowards(direction) : FirstControl()) Select(next);
}

void ControllerSelectionWindow::SelectFurthermostControl() {
    const std::vector<Object*> controls = Controls();
    if (!selected || controls.empty()) return;
    const Vec3 here = GetBounds(*selected, false).Center();
    Select(std::ranges::max(
        controls, {}, [&](const Object* control) { return Distance(GetBounds(*control, false).Center(), here); }));
}

void ControllerSelectionWindow::OnChangedContents() {
    // With nothing selected force is false but a first control is still chosen; a valid selection
    // is kept, and one that became unselectable is replaced.
    if (haveJoystickUI && afterSelectedFirstControl) SelectFirstControl(selected && !IsSelectableObject(*selected));
}

void ControllerSelectionWindow::Select(Object* control) {
    // Without a gamepad in use nothing can be selected, but clearing still goes through.
    if (control && !haveJoystickUI) return;
    if (selected) {
        if (const auto* options = selected->Get<ControllerSelectable>()) SetActive(options->customSelection, false);
        if (auto* field = selected->Get<MUI_InputText>(); field && !field->IsInputOfScreenKeyboard())
            field->SetKeyboardInputActive(false);
    }
    SetActive(selectionFrame, false);
    SetActive(selectionActionIcon, false);
    selected = control;
    if (!control) return;

    if (auto* field = control->Get<MUI_InputText>(); field && Platform::PC()) field->SetKeyboardInputActive(true);
    Object* highlight = Highlight(*control);
    if (highlight && showActionIconOnSelection) {
        const auto* options = control->Get<ControllerSelectable>();
        const eIconLocation location = options ? options->iconLocation : eIconLocation::Default;
        // Overwritten only by a real icon, so that the hidden one is kept for reuse when the
        // action has no glyph.
        if (Object* icon = ControllerSelectable::CreateActionIcon(*control, uiClickAction, location,
                                                                  selectionActionIcon, true, 0.2f))
            selectionActionIcon = icon;
    }
    BringIntoView<MUI_Scroll>(*control);
    BringIntoView<MUI_ClippedScroll>(*control);
}

Object* ControllerSelectionWindow::Highlight(Object& control) {
    if (const auto* options = control.Get<ControllerSelectable>(); options && options->customSelection) {
        options->customSelection->SetActive(true);
        return options->customSelection;
    }
    if (!selectionFrame) selectionFrame = Templates::Place("INPUT/Selection");
    if (!selectionFrame) return nullptr;

    Object& frame = *selectionFrame;
    const Bounds box = GetBounds(control, false);
    // Detached first so that size and place are set free of the former control's transform, and
    // joined to the new one once they are right; from then on it moves with that control, as when
    // a list scrolls.
    frame.AttachTo(nullptr);
    // The extension is split over both sides: at a scale of 1 a box of 2 by 1 gets a frame of 2.2
    // by 1.2, which is 0.1 beyond each edge.
    frame.transform().SetLocalScale({Vec2(box.Size()) + kExtendSelection * MUI_data::scale, 1});
    frame.transform().SetPosition({Vec2(box.Center()), control.transform().Position().z - kFrameDepth});
    frame.SetActive(true);
    if (auto* renderer = frame.Get<Renderer>()) renderer->SetEnabled(true);
    frame.Offer("Calculate");
    MUI_ClippedScroll::UpdateMaterialsForObjectsWithoutClippedScroll(frame);
    frame.SetParent(&control);
    NoteContentsChanged(frame);
    return &frame;
}

void ControllerSelectionWindow::Update() {
    // Read before the test below, since asking for the actions can itself bring the gamepad back
    // into use.
    Push push = ReadPush();
    if (haveJoystickUI != ControllerInput::HaveUIInputFromJoystick()) {
        haveJoystickUI = !haveJoystickUI;
        haveJoystickUI ? SelectFirstControl(false) : Select(nullptr);
    }
    if (selected && !IsSelectableObject(*selected)) SelectFirstControl(true);
    if (!haveJoystickUI || !IsFocusWindow()) {
        selectionVectorPressed = false;
        return StopScrolling();
    }
    // A scroll under way takes the push, so the selection stays until the direction is let go.
    if (ContinueScrolling()) return;

    if (auto* slider = selected ? selected->Get<MUI_Slider>() : nullptr) {
        if (AxisOf(push.direction) == 0) push = {};
        const float buttons = HeldButtons().x;
        const float input = buttons != 0 ? buttons : AlongOneAxis(ControllerInput::GetUISelectionVector()).x;
        // At full input the whole range takes 1 / 0.75, about 1.3 seconds, and unscaled time keeps
        // that so while the game is slowed or paused.
        if (input != 0) slider->SetVal(Clamp01(slider->GetVal() + input * kSliderSpeed * Time::UnscaledDelta()));
    }
    if (push.direction == Vec2(0)) return;
    Object* next = selected ? NextControlTowards(push.direction) : FirstControl();
    next ? Select(next) : StartScrolling(push);
}

ControllerSelectionWindow::Push ControllerSelectionWindow::ReadPush() {
    if (!ControllerInput::HaveAttachedJoystick()) return {};
    using enum eAction;
    const bool yields = YieldsToMapper(object());
    const auto pressed = [yields](eAction action) { return ControllerInput::GetActionDown(action, yields); };
    // Asking is what tells the input that the gamepad is in use again.
    for (const eAction action :
         {UI_Action_OK, UI_Action_Cancel, UI_Action_Context1, UI_Action_Context2, UI_Action_Prev, UI_Action_Next})
        pressed(action);

    if (pressed(UI_Selection_Left)) return {{-1, 0}};
    if (pressed(UI_Selection_Right)) return {{1, 0}};
    if (pressed(UI_Selection_Up)) return {{0, 1}};
    if (pressed(UI_Selection_Down)) return {{0, -1}};

    const Vec2 stick = ControllerInput::GetUISelectionVector(yields);
    // One tilt makes one push: at 0.8 the stick pushes, at 0.5 and 0.8 again it does not, and only
    // after falling below 0.2 can it push anew. The exchange runs only from 0.7 up, so a slight
    // tilt does not count as pressed.
    if (Length(stick) < kAxisReleasedMargin) selectionVectorPressed = false;
    if (Length(stick) < kAxisPressedMargin || std::exchange(selectionVectorPressed, true)) return {};
    return {stick, true};
}

Vec2 ControllerSelectionWindow::HeldButtons() const {
    using enum eAction;
    const auto held = [yields = YieldsToMapper(object())](eAction action) {
        return ControllerInput::GetActionHold(action, yields);
    };
    return {held(UI_Selection_Right) - held(UI_Selection_Left), held(UI_Selection_Up) - held(UI_Selection_Down)};
}

void ControllerSelectionWindow::StartScrolling(const Push& push) {
    MUI_Scroll* plain = selected ? selected->GetInParents<MUI_Scroll>() : object().GetInChildren<MUI_Scroll>();
    // A list with nothing to select in it is still the window's to scroll.
    MUI_ClippedScroll* clipped = (selected ? *selected : object()).GetInParents<MUI_ClippedScroll>();
    if (!clipped) clipped = object().GetInChildren<MUI_ClippedScroll>();

    const int axis = AxisOf(push.direction);
    scrolling = {AlongOneAxis(push.direction), push.byStick};
    if (plain && plain->size[axis] > 0) {
        scrollingScroller = plain;
    } else if (clipped && (axis == 0 ? clipped->HaveClippedContentsX() : clipped->HaveClippedContentsY())) {
        scrollingClippedScroll = clipped;
    }
}

bool ControllerSelectionWindow::ContinueScrolling() {
    const bool plain = scrollingScroller && scrollingScroller->IsLive();
    const bool clipped =
        scrollingClippedScroll && scrollingClippedScroll->IsLive() && scrollingClippedScroll->HaveClippedContents();
    if (!plain && !clipped) return false;

    const int axis = AxisOf(scrolling.direction);
    const Vec2 input =
        scrolling.byStick ? ControllerInput::GetUISelectionVector(YieldsToMapper(object())) : HeldButtons();
    Vec2 step;
    // The sign is turned: holding down, an input of -1, gives a step of +0.2 in a frame of 0.02
    // seconds.
    step[axis] = -kScrollerSpeed * input[axis] * Time::UnscaledDelta();
    // Letting go gives 0 and reversing gives a negative product, and both end the scroll. The
    // result is still true, so a push in that frame moves nothing.
    if (input[axis] * scrolling.direction[axis] <= 0) {
        StopScrolling();
    } else if (plain) {
        scrollingScroller->ScrollOffset(step.x, step.y);
    } else {
        scrollingClippedScroll->ScrollOffset(step.x, step.y);
    }
    return true;
}

void ControllerSelectionWindow::StopScrolling() {
    scrollingScroller = nullptr;
    scrollingClippedScroll = nullptr;
}

void ControllerSelectionWindow::LateUpdate() {
    const bool focused = IsFocusWindow();
    if (auto* frame = selectionFrame ? selectionFrame->Get<Renderer>() : nullptr) frame->SetEnabled(focused);
    if (ignoreActionClickInThisFrame == Time::Frame() || !haveJoystickUI || !focused || !selected ||
        selected->Get<Slider>())
        return;
    // Shortcuts claim the frame's click in their own Update, so they come before the selected
    // control here.
    if (!ControllerSelectable::TakeActionClick(uiClickAction, object())) return;
    Object& control = *selected;
    // The sound is played here because the selected control gets no "Down" on this path.
    if (const auto* effect = control.Get<MUI_click_Effect>()) MUI_Sound::Play(effect->SoundNumDown);
    control.Send(control.Get<MUI_InputText>() ? "ControllerClick" : "Click");
}

}  // namespace dovrask
