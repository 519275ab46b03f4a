/*
 * Turns the raw mouse and touches of each frame into events on interface objects. Update runs in a
 * fixed order: zoom first, which ends the frame's work if it is under way, then the drag, then a
 * press or a release, and last the hover. The steps share static state: Press fills MUIObject,
 * DragTo may give it up in favour of a scrolling list, and Release clicks it only if it is still
 * there.
 */
#include "ui/mui_input.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "input/controller_input.h"
#include "ui/buttons/buttons.h"
#include "ui/controls/slider.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/scroll/scroll.h"

namespace dovrask {
namespace {

constexpr float kInterfaceDepth = 100;
constexpr float kWorldPickReach = 500;
constexpr float kZoomPerWheel = 2.5f;
constexpr float kZoomPerScreenPinched = 50;

Ref<Camera> interfaceCamera;
Ref<Camera> worldCamera;

std::optional<Vec2> TouchIn(eTouchPhase phase) {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == phase) return touch.position;
    }
    return std::nullopt;
}

std::optional<Vec2> PressPosition() {
    if (Input::Touches().empty() && Input::Mouse().Pressed(eMouseButton::left)) return Input::MousePosition();
    return TouchIn(eTouchPhase::began);
}

std::optional<Vec2> ReleasePosition() {
    if (Input::Mouse().Released(eMouseButton::left)) return Input::MousePosition();
    return TouchIn(eTouchPhase::ended);
}

/// Held buttons click themselves; the handler only notes that the pointer is in use.
bool NoteIfHeldButton(const CastHit& hit) {
    if (!hit.object->Get<MUI_Continous>()) return false;
    ControllerInput::lastMUIClickTimeUnscaled = Time::UnscaledNow();
    return true;
}

}  // namespace

void MUI_Input::Describe(TypeBuilder<MUI_Input>& type) {
    type.Field("initLayers", &MUI_Input::initLayers).Field("cam", &MUI_Input::cam).Order(-100);
}

Camera* MUI_Input::GetCamera() {
    return interfaceCamera;
}

void MUI_Input::SetCamera(Camera* camera) {
    worldCamera = camera;
}

LayerMask MUI_Input::GetMUIlayerMask() {
    static const LayerMask mask = LayerMask::Named("MUI");
    return mask;
}

Rect MUI_Input::View() {
    if (!interfaceCamera) return {};
    const Vec2 center = interfaceCamera->transform().Position();
    const Vec2 half = MUI_Scroll::GetFrustrumSizeAt(*interfaceCamera) / 2.0f;
    return {center - half, center + half};
}

std::optional<CastHit> MUI_Input::Pick(const Vec2& screenPoint) {
    if (!interfaceCamera) return std::nullopt;
    return Physics::Raycast(interfaceCamera->ScreenPointToRay(screenPoint), kInterfaceDepth, GetMUIlayerMask());
}

bool MUI_Input::IsDraggingItem() {
    return moveSlider || moveScrollbar || (drag && MUI_ClippedScroll::GetActiveScroll(dragStart));
}

void MUI_Input::WhenCreated() {
    interfaceCamera = object().Get<Camera>();
    if (!interfaceCamera) Log::Error("MUI_Input on {} has no camera", object().Path());
    worldCamera = cam;
    const int reach = Screen::Height() / 20;
    // Kept squared to match SqrLength: a screen 1080 pixels high gives a reach of 54 and a
    // threshold of 2916, while a very small one still gets 4, which is two pixels.
    dragTreshold = std::max(reach * reach, 4);
    for (const std::string& layer : initLayers) AddLayer(layer);
}

void MUI_Input::Update() {
    hitObject = nullptr;
    lastUpdateClickDown = false;
    // A second finger ends the press with an "Up" and, with MUIObject now null, no "Click" can
    // follow from that press.
    if (Input::Touches().size() > 1 && blockZoom == 0) LetGo();

    StepZoom();
    if (zoom) return;
    StepDrag();
    if (moveSlider && drag) Slide(Input::MousePosition());
    if (const auto pressed = PressPosition()) {
        Press(*pressed);
    } else if (const auto released = ReleasePosition()) {
        Release(*released);
    }
    StepHover();
}

void MUI_Input::StepZoom() {
    zoom = false;
    // Each blocked frame uses up one count and leaves zoomVal as it was, so zoom has to be read
    // first.
    if (blockZoom > 0) {
        --blockZoom;
        return;
    }
    zoomVal = Input::Wheel() * kZoomPerWheel;
    if (zoomVal != 0 && MUI_ClippedScroll::GetActiveScroll(Input::MousePosition())) zoomVal = 0;
    zoom = std::abs(zoomVal) > 0.1f;

    const auto touches = Input::Touches();
    if (zoom || touches.size() != 2) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    if (a.phase != eTouchPhase::moved || b.phase != eTouchPhase::moved) return;
    // Position minus delta is where a finger was before: 300 pixels apart now and 280 then is a
    // spread of 20, which on a screen 1000 high makes a zoomVal of 1. Closing fingers make it
    // negative.
    const float spread = Distance(a.position, b.position) - Distance(a.position - a.delta, b.position - b.delta);
    zoomVal = spread * kZoomPerScreenPinched / Screen::Size().y;
    zoom = true;
}

void MUI_Input::StepDrag() const {
    const auto touches = Input::Touches();
    if (touches.size() == 1 && touches[0].phase == eTouchPhase::began) {
        dragStart = touches[0].position;
    } else if (touches.size() > 1) {
        // The negative x outlasts the pinch, so the finger that stays down cannot drag until a new
        // touch or mouse press sets a start.
        dragStart.x = -1;
        drag = false;
    } else if (Input::Mouse().Pressed(eMouseButton::left)) {
        dragStart = Input::MousePosition();
    } else if (touches.empty()) {
        if (Input::Mouse().Held(eMouseButton::left) && dragStart.x >= 0) {
            DragTo(Input::MousePosition());
        } else {
            drag = false;
        }
    } else if (touches[0].phase == eTouchPhase::moved && dragStart.x >= 0) {
        DragTo(touches[0].position);
    } else if (touches[0].phase == eTouchPhase::stationary) {
        vDrag = {};
        if (drag) dragStart = touches[0].position;
    }
}

// A finger that scrolls a list has not chosen the item it happened to land on.
bool MUI_Input::PressScrollsItsList() {
    if (!MUIObject || moveSlider || moveScrollbar) return false;
    const auto* plain = MUIObject->GetInParents<MUI_Scroll>();
    const auto* clipped = MUIObject->GetInParents<MUI_ClippedScroll>();
    return (plain && plain->CanScroll()) || (clipped && clipped->ScrollsWithDragFrom(dragStart));
}

void MUI_Input::DragTo(const Vec2& position) const {
    vDrag = position - dragStart;
    const bool onHandle = moveSlider || moveScrollbar;
    // Asked before anything changes, since the answer rests on MUIObject, which LetGo clears, and
    // on dragStart, which moves at the end.
    const bool scrollsList = PressScrollsItsList();
    const int threshold = (MUI_Scroll::IsAnyScrollActive() || scrollsList) && !onHandle ? dragTreshold : 1;
    // Until the drag begins dragStart stays at the press, so slow movement adds up: with a
    // threshold of 2916, 53 pixels (2809) are not enough and 54 are. vDrag is then zeroed to keep
    // the view from jumping by that distance.
    if (!drag && SqrLength(vDrag) >= static_cast<float>(threshold)) {
        drag = true;
        vDrag = {};
        if (scrollsList) {
            if (!Input::Touches().empty()) Log::Info("#input - drag reset MUIObject={}", MUIObject->Name());
            LetGo();
        }
    }
    if (drag) dragStart = position;
}

void MUI_Input::Press(const Vec2& position) {
    lastUpdateClickDown = true;
    const auto hit = Pick(position);
    if (!hit) return PickInWorld(position);
    if (NoteIfHeldButton(*hit)) return;

    // Whatever was still pressed gets its "Up" before the next object gets its "Down".
    LetGo();
    Object& pressed = *hit->object;
    // MUIObject stays null for such a button, so it gets neither "Down" nor "Click" from here.
    if (pressed.Get<MUI_Button>()) {
        ControllerInput::lastMUIClickTimeUnscaled = Time::UnscaledNow();
        return;
    }
    MUIObject = pressed;
    moveSlider = pressed.Get<MUI_Slider>() != nullptr;
    moveScrollbar = pressed.Get<MUI_ClippedScroll_Bar>() != nullptr;
    hitPointMUI = hit->point;
    // Sent last, so that its handler finds the flags and hitPointMUI already set.
    pressed.Offer("Down");
}

void MUI_Input::PickInWorld(const Vec2& position) {
    const Camera* camera = worldCamera ? worldCamera : interfaceCamera;
    if (!camera || layerMask.IsEmpty()) return;
    if (const auto hit = Physics::Raycast(camera->ScreenPointToRay(position), kWorldPickReach, layerMask)) {
        hitObject = hit->object;
        hitPoint = hit->point;
    }
}

void MUI_Input::Slide(const Vec2& position) {
    const auto hit = Pick(position);
    if (!hit || NoteIfHeldButton(*hit)) return;
    hitPointMUI = hit->point;
    if (MUIObject) MUIObject->Offer("MoveSlider");
}

void MUI_Input::Release(const Vec2& position) {
    moveSlider = moveScrollbar = false;
    // LetGo clears MUIObject, so the object is kept here for comparison; with nothing pressed it
    // is null and no hit can match it. "Up" thus comes before "Click".
    Object* pressed = MUIObject;
    LetGo();
    const auto hit = Pick(position);
    if (!hit || NoteIfHeldButton(*hit) || hit->object != pressed) return;
    hitPointMUI = hit->point;
    ControllerInput::lastMUIClickTimeUnscaled = Time::UnscaledNow();
    pressed->Offer("Click");
}

void MUI_Input::LetGo() {
    // The field is emptied before the handler runs, so a LetGo from within it sends no second
    // "Up".
    if (Object* pressed = std::exchange(MUIObject, nullptr)) pressed->Offer("Up");
}

void MUI_Input::StepHover() {
    // When the pointer does not count, over is null and the object hovered last still gets its
    // "Hover" false.
    const bool pointing = !Platform::mobile() && !drag && !ControllerInput::HaveUIInputFromJoystick();
    const auto hit = pointing ? Pick(Input::MousePosition()) : std::nullopt;
    Object* over = hit ? hit->object : nullptr;
    if (over == hovered) return;
    if (hovered) hovered->Offer("Hover", false);
    hovered = over;
    if (over) over->Offer("Hover", true);
}

}  // namespace dovrask
