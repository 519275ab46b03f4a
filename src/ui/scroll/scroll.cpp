/*
 * Scrolls an object by moving its local position, and zooms it by its local scale. MoveTo() clamps
 * each scroll to a box around center, which reaches sizeMin down and left and sizeMax up and
 * right, both times the local scale. Those reaches come from the authored size or, with
 * autoCalcSize, from measuring the child renderers when the screen size changes. One shared list
 * of scrolls answers the static queries. A zoom sets the new scale first and then has the scroll
 * clamp its position anew.
 */
#include "ui/scroll/scroll.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"

namespace dovrask {
namespace {

/// Scrolling back to within this of the start goes all the way.
constexpr float kSnapToStart = 2;

std::vector<MUI_Scroll*> scrollable;

/// A long overhang gets some room to spare.
float RangeFor(float overhang) {
    if (overhang <= 0) return 0;
    // With a scale of 1, an overhang of 0.4 stays 0.4, while 0.6 becomes 1.6.
    return overhang > MUI_data::scale / 2 ? overhang + MUI_data::scale : overhang;
}

}  // namespace

void MUI_Scroll::Describe(TypeBuilder<MUI_Scroll>& type) {
    using Self = MUI_Scroll;
    type.Field("size", &Self::size)
        .Field("startOffset", &Self::startOffset)
        .Field("autoCalcSize", &Self::autoCalcSize)
        .Field("speed", &Self::speed)
        .Field("resetOnDisable", &Self::resetOnDisable)
        .Field("scaleSpeed", &Self::scaleSpeed)
        .Field("useBoundary", &Self::useBoundary)
        .Field("boundary", &Self::boundary)
        .Field("titleBarOver", &Self::titleBarOver)
        .Field("excludeFromAutoCalcSize", &Self::excludeFromAutoCalcSize)
        .Method("ResetScroll", &Self::ResetScroll)
        .Method("AutoCalculateSize", &Self::AutoCalculateSize)
        .Method("ScrollToBottom", &Self::ScrollToBottom);
}

bool MUI_Scroll::IsAnyScrollActive() {
    return !scrollable.empty();
}

bool MUI_Scroll::IsAnyScrollingInBoundary() {
    return std::ranges::any_of(scrollable, &MUI_Scroll::scrollingInBoundary);
}

Vec2 MUI_Scroll::GetFrustrumSizeAt(const Camera& camera) {
    if (!camera.orthographic) Log::ErrorOnce("Cam not orthographic");
    // The camera's size is half the height it sees: at 16:9, a size of 5 gives about 17.8 by 10.
    return Vec2(Screen::Size().x / Screen::Size().y, 1) * 2.0f * camera.size;
}

void MUI_Scroll::Initialize() {
    // Since size is halved in place, a second pass would halve it again. The default size of 6 and
    // offset of 3 put the centre 3 above the start with a reach of 3 each way, so y may rise by 0
    // to 6.
    if (std::exchange(initialized, true)) return;
    orgSize = size;
    sizeMin = sizeMax = size /= 2.0f;
    orgPos = Position();
    center = orgPos + startOffset;
}

void MUI_Scroll::WhenStarted() {
    ResetScroll();
    // Forgetting the measured screen makes the next Update() measure, if autoCalcSize is set.
    measuredScreen = {};
}

void MUI_Scroll::WhenDisabled() {
    SetCounted(false);
    scrollingInBoundary = false;
    if (resetOnDisable) ResetScroll();
}

void MUI_Scroll::SetCounted(bool on) {
    // Erasing first keeps a repeated call from listing the scroll twice.
    std::erase(scrollable, this);
    if (on) scrollable.push_back(this);
}

Rect MUI_Scroll::Limits() const {
    const Vec2 zoom = transform().LocalScale();
    return {center - sizeMin * zoom, center + sizeMax * zoom};
}

void MUI_Scroll::MoveTo(const Vec2& position) {
    Initialize();
    const Rect limits = Limits();
    SetLocalXY(transform(), glm::clamp(position, limits.min, limits.max));
}

void MUI_Scroll::ResetScroll() {
    Initialize();
    center = orgPos + startOffset;
    MoveTo(orgPos);
}

void MUI_Scroll::SetSize(float x, float y) {
    Initialize();
    size = sizeMin = sizeMax = Vec2(x, y) / 2.0f;
}

void MUI_Scroll::SetSizeMinY(float y) {
    Initialize();
    sizeMin.y = y;
}

void MUI_Scroll::SetOffset(float x, float y) {
    Initialize();
    startOffset = {x, y};
    sizeMin = sizeMax = size;
}

void MUI_Scroll::ResetOrgPos(const Vec3& position) {
    Initialize();
    orgPos = position;
}

void MUI_Scroll::ScrollToBottom() {
    if (!HasStarted()) ResetScroll();
    // The highest y shows the bottom, since the content moves up as one scrolls down.
    MoveTo({Position().x, Limits().max.y});
}

Rect MUI_Scroll::ContentArea() const {
    Bounds content = Bounds::Around(transform().Position());
    for (const Renderer* renderer : object().GetAllInChildren<Renderer>()) {
        if (renderer->IsEnabled() && &renderer->object() != excludeFromAutoCalcSize)
            content.Add(renderer->WorldBounds());
    }
    return content.Front();
}

// The overhang depends on where the object stands, so it is measured back at the start. The offset
// must be read before that reset, and is restored within the new limits.
void MUI_Scroll::AutoCalculateSize() {
    measuredScreen = Screen::Size();
    const float offset = GetScrollPosY();
    ResetScroll();

    const Rect content = ContentArea();
    const Rect view = MUI_Input::View();
    for (int axis : {0, 1}) {
        const float scale = transform().Scale()[axis];
        const bool scrolls = orgSize[axis] != 0 && scale > 0;
        // Content above the view needs room to move down, so the top overhang feeds sizeMin and
        // the bottom one sizeMax. Limits() multiplies by the local scale, hence the division here.
        // An axis authored as 0 stays fixed.
        sizeMin[axis] = scrolls ? RangeFor(content.max[axis] - view.max[axis]) / scale : 0;
        sizeMax[axis] = scrolls ? RangeFor(view.min[axis] - content.min[axis]) / scale : 0;
    }
    size = sizeMin + sizeMax;
    startOffset = {};
    ResetScroll();
    ScrollTo(0, offset);
    SetCounted(IsLive() && CanScroll());
}

void MUI_Scroll::EnsureVisible(const Vec3& point) {
    Rect view = MUI_Input::View();
    if (titleBarOver) view.max.y = Clamp(titleBarOver->WorldBounds().min.y, view.min.y, view.max.y);
    const Vec2 shift = InParentUnits(object(), glm::clamp(Vec2(point), view.min, view.max) - Vec2(point));
    if (shift == Vec2(0)) return;

    Vec2 position = Position() + shift;
    // Moving down leads back to the start: with a lower limit of 0, a target of 1.5 becomes 0.
    if (shift.y < 0 && position.y < Limits().min.y + kSnapToStart) position.y = Limits().min.y;
    MoveTo(position);
}

bool MUI_Scroll::IsPointerInside() const {
    const Rect area{{boundary.x, boundary.y}, {boundary.z, boundary.w}};
    return !useBoundary || area.Contains(Input::MousePosition() / Screen::Size());
}

void MUI_Scroll::Update() {
    if (autoCalcSize && measuredScreen != Screen::Size()) AutoCalculateSize();

    const bool dragged = MUI_Input::drag && !MUI_Input::moveSlider;
    scrollingInBoundary = dragged && useBoundary && IsPointerInside();
    if (!IsPointerInside()) return;
    if (dragged) MoveTo(Position() + MUI_Input::vDrag * speed / Screen::Size().y / (scaleSpeed ? MUI_data::scale : 1));
    if (std::abs(Input::Wheel()) > 0.1f) TurnWheel();
}

void MUI_Scroll::TurnWheel() {
    if (useBoundary) {
        // Over a bounded scroll the wheel must not zoom as well; MUI_zoom::Update() does nothing
        // while this flag is false.
        MUI_Input::zoom = false;
        MUI_Input::zoomVal = 0;
    }
    const float step = Input::Wheel() * speed;
    if (size.y > 0) {
        ScrollOffset(0, -step);
    } else if (size.x > 0) {
        ScrollOffset(step, 0);
    }
}

void MUI_zoom::Describe(TypeBuilder<MUI_zoom>& type) {
    type.Field("hideOnStart", &MUI_zoom::hideOnStart)
        .Field("min", &MUI_zoom::min)
        .Field("max", &MUI_zoom::max)
        .Field("mid", &MUI_zoom::mid)
        .Field("speed", &MUI_zoom::speed);
}

void MUI_zoom::WhenCreated() {
    if (auto* marker = object().Get<Renderer>(); marker && hideOnStart) marker->SetEnabled(false);
}

void MUI_zoom::WhenStarted() {
    if (mid != 1) ZoomTo(mid);
}

void MUI_zoom::Update() {
    if (MUI_Input::zoom) ZoomTo(transform().LocalScale().x + MUI_Input::zoomVal * speed * 0.1f);
}

void MUI_zoom::ZoomTo(float wanted) {
    const float before = transform().LocalScale().x;
    const float after = Clamp(wanted, min, max);
    if (before == 0) return;
    // Scaling the position by the same ratio holds the parent's origin still: going from 1 to 1.5
    // takes x from 2 to 3. A scale of 0 has no such ratio, hence the return above.
    transform().SetLocalPosition(transform().LocalPosition() / before * after);
    transform().SetLocalScale(Vec3(after));
    // The limits depend on the scale just set, so this has to come last.
    if (auto* scroll = object().Get<MUI_Scroll>()) scroll->UpdateZoom();
}

}  // namespace dovrask
