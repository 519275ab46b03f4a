/*
 * Scrolls by moving the container's local x and y within a range worked out from the size of its
 * content. Requests to fit or measure only raise flags; the late update acts on them, and on a
 * changed screen or area, by fitting, measuring and moving in that order. Drags, the wheel and
 * outside callers all end in MoveTo, which limits the position, places the handles and cuts the
 * colliders again. Range, handle sizes and material limits all follow from the clip area, so a
 * change of size must be followed by a new measurement.
 */
#include "ui/scroll/clipped_scroll.h"

#include <ranges>

#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "ui/buttons/buttons.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"

namespace dovrask {
namespace {

constexpr float kSmallestHandle = 0.2f;
constexpr float kWheelStep = 5;
constexpr float kMarginBelow = 0.1f;
constexpr float kOpenReach = 100;

std::vector<MUI_ClippedScroll*> enabledScrolls;

void Clip(Renderer& renderer, const Rect& area) {
    // Only the first of the four properties is looked for, so a shader that has it is expected to
    // have them all.
    if (!renderer.GetMaterial() || !renderer.GetMaterial()->Has("_ClipMinX")) return;
    Material& material = renderer.OwnMaterial();
    material.SetFloat("_ClipMinX", area.min.x);
    material.SetFloat("_ClipMaxX", area.max.x);
    material.SetFloat("_ClipMinY", area.min.y);
    material.SetFloat("_ClipMaxY", area.max.y);
}

// Keeps a control whose renderer or click effect is disabled from becoming clickable just because
// it scrolls into view. Having neither component counts as usable.
bool IsUsable(const Object& control) {
    const auto* renderer = control.Get<Renderer>();
    const auto* effect = control.Get<MUI_click_Effect>();
    return (!renderer || renderer->IsEnabled()) && (!effect || effect->IsEnabled());
}

}  // namespace

void NoteContentsChanged(const Object& content) {
    if (auto* view = content.GetInParents<MUI_ClippedScroll>()) view->ContentsChanged();
}

// The limits are held by the material, so they must be set after the new one is in place. Objects
// outside the container are left unclipped.
void ShowMaterial(Object& object, const MaterialPtr& material) {
    auto* renderer = object.Get<Renderer>();
    if (!renderer || !material) return;
    renderer->SetMaterial(material);
    const auto* view = object.GetInParents<MUI_ClippedScroll>();
    if (view && view->container && object.IsInside(*view->container)) Clip(*renderer, view->ClipArea());
}

void MUI_ClippedScroll::Describe(TypeBuilder<MUI_ClippedScroll>& type) {
    using Self = MUI_ClippedScroll;
    type.Field("scrollSize", &Self::scrollSize)
        .Field("useBoundary", &Self::useBoundary)
        .Field("container", &Self::container)
        .Field("scrollbarVert", &Self::scrollbarVert)
        .Field("scrollbarHorz", &Self::scrollbarHorz)
        .Field("clipBkgToScreen", &Self::clipBkgToScreen)
        .Field("resetScrollPositionOnEnable", &Self::resetScrollPositionOnEnable)
        .Field("autoAdjustToContents", &Self::autoAdjustToContents)
        .Field("clipScreenBottomMargin", &Self::clipScreenBottomMargin)
        .Method("ContentsChanged", &Self::ContentsChanged)
        .Method("ResetPosition", &Self::ResetPosition)
        .Order(100);
}

void MUI_ClippedScroll::Validate(Findings& findings) const {
    findings.Require(container, "container is null");
    // Without a container Position() is zero and the scale is not tested, so a missing container
    // gives one finding, not two.
    findings.Require(Position() == Vec2(0) && (!container || Vec2(container->transform().LocalScale()) == Vec2(1)),
                     "container x,y must be 0 and scale must be 1");
    findings.Require(Vec2(transform().LocalScale()) == Vec2(1), "scroll main object scale must be 1");
}

MUI_ClippedScroll* MUI_ClippedScroll::GetActiveScroll(const Vec2& screenPoint) {
    // Views are appended as they are enabled, so walking backwards meets the latest first. One
    // with nothing to scroll is passed over in favour of an earlier one.
    for (MUI_ClippedScroll* view : enabledScrolls | std::views::reverse) {
        if (view->HaveClippedContents() && view->IsScreenPointInBounds(screenPoint)) return view;
    }
    return nullptr;
}

void MUI_ClippedScroll::UpdateMaterialsForObjectsWithoutClippedScroll(Object& root) {
    // A nested view sets the limits for its own content, so the walk stops there.
    if (root.Get<MUI_ClippedScroll>()) return;
    const Vec2 center = root.transform().Position();
    if (auto* renderer = root.Get<Renderer>()) Clip(*renderer, {center - kOpenReach, center + kOpenReach});
    for (Object* child : root.Children()) UpdateMaterialsForObjectsWithoutClippedScroll(*child);
}

void MUI_ClippedScroll::WhenCreated() {
    if (!container) Log::Error("container is null");
    for (int axis : {0, 1}) {
        // Read once, before Recompute shrinks the handle; a later reading would take the shrunken
        // handle for the full length.
        if (Bar(axis)) barLength[axis] = Bar(axis)->transform().LocalScale()[axis];
    }
    heightOrg = heightWanted = scrollSize.y;
    fitRequested |= autoAdjustToContents;
}

void MUI_ClippedScroll::WhenEnabled() {
    enabledScrolls.push_back(this);
    // Only a request, because the range to reset to is not measured until the late update.
    resetRequested = resetScrollPositionOnEnable;
    changedContents = true;
    // A view has no late pass in the frame in which it first appears.
    if (container) ClipAndMeasureContent();
}

void MUI_ClippedScroll::WhenDisabled() {
    std::erase(enabledScrolls, this);
    // Otherwise a handle held at this moment could still count as held when the view is enabled
    // again.
    pressedBar = kNoAxis;
}

void MUI_ClippedScroll::ContentsChanged() {
    changedContents = true;
    fitRequested |= autoAdjustToContents;
}

// Passing false asks for a single fit, but does not end automatic fitting that is already on.
void MUI_ClippedScroll::AutoAdjustToContents(bool adjustAfterChanges) {
    fitRequested = true;
    autoAdjustToContents |= adjustAfterChanges;
}

Rect MUI_ClippedScroll::ClipArea() const {
    const Vec2 center = transform().Position();
    const Vec2 half = ParentScale(object()) * scrollSize / 2.0f;
    return {center - half, center + half};
}

bool MUI_ClippedScroll::IsScreenPointInClipArea(const Vec2& screenPoint) const {
    const Camera* camera = MUI_Input::GetCamera();
    return camera && ClipArea().Contains(camera->ScreenToWorld({screenPoint, 1}));
}

// Looks at the child's own box only, as the last cut left it. An object without a recorded box
// counts as not clipped out.
bool MUI_ClippedScroll::IsClippedOutChild(const Object& child) const {
    return std::ranges::any_of(boxes, [&](const BoxColliderInfo& record) {
        return record.clippedOut && record.box && &record.box->object() == &child;
    });
}

void MUI_ClippedScroll::OnScrollBarDown(const MUI_ClippedScroll_Bar& bar, bool down) {
    pressedBar = !down ? kNoAxis : &bar.object() == scrollbarHorz ? 0 : 1;
}

void MUI_ClippedScroll::EnsureVisible(const Vec3& point) {
    const Rect area = ClipArea();
    // The container moves by as much as the point lies outside: with an area from -2 to 2 and a
    // point at -5, it rises by 3. A point inside gives no movement.
    MoveTo(Position() + InParentUnits(object(), glm::clamp(Vec2(point), area.min, area.max) - Vec2(point)));
}

void MUI_ClippedScroll::Update() {
    if (freezeScroll || !HaveClippedContents()) return;
    if (MUI_Input::drag && !MUI_Input::moveSlider) Drag();
    if (std::abs(Input::Wheel()) >= 0.1f && IsScreenPointInBounds(Input::MousePosition())) TurnWheel();
}

void MUI_ClippedScroll::Drag() {
    // Both axes are divided by the screen's height, which keeps their scale equal: 108 of 1080
    // pixels in a view 10 units high is a pull of 1 unit.
    const Vec2 pull = InParentUnits(object(), MUI_Input::vDrag / Screen::Size().y * MUI_Input::View().Size().y);
    if (pressedBar == kNoAxis) {
        if (IsScreenPointInBounds(MUI_Input::dragStart)) MoveTo(Position() + pull);
    } else if (const float travel = BarTravel(pressedBar); travel > 0) {
        Vec2 position = Position();
        // Content runs against the handle, and the handle's full travel covers the whole range.
        // With a travel of 2 and a range of 4, pulling the handle down by 1 raises the content by
        // 2.
        position[pressedBar] -= pull[pressedBar] / travel * scrollMargin.Size()[pressedBar];
        MoveTo(position);
    }
}

void MUI_ClippedScroll::TurnWheel() {
    const float step = Input::Wheel() * kWheelStep;
    HaveClippedContentsY() ? ScrollOffset(0, -step) : ScrollOffset(step, 0);
}

void MUI_ClippedScroll::LateUpdate() {
    if (!container) return;
    // The area is in world units, so a view that has merely been moved needs new limits and
    // colliders too.
    const bool moved = measuredScreen != Screen::Size() || measuredArea != ClipArea();
    if (fitRequested || changedContents || moved) {
        const Vec2 sizeBefore = scrollSize;
        const Vec2 positionBefore = Position();
        if (std::exchange(fitRequested, false)) FitToContents();
        ClipBackgroundToScreen();
        Recompute();
        // Fitting sets the container back to zero, so the old position is restored if the size has
        // hardly changed. MoveTo limits either position to the new range.
        MoveTo(Distance(scrollSize, sizeBefore) < 0.1f ? positionBefore : Position());
        changedContents = false;
        measuredScreen = Screen::Size();
        // Taken after resizing, or the view's own change of size would pass for a movement in the
        // next frame.
        measuredArea = ClipArea();
    }
    if (std::exchange(resetRequested, false)) ResetPosition();
}

Bounds MUI_ClippedScroll::ClipAndMeasureContent() const {
    const Rect area = ClipArea();
    Bounds content;
    // Inactive renderers get their limits too, so they are already clipped when shown, but they
    // don't count towards the size.
    for (Renderer* renderer : container->GetAllInChildren<Renderer>(eSearch::includeInactive)) {
        Clip(*renderer, area);
        const Bounds drawn = renderer->WorldBounds();
        if (renderer->object().IsActive() && drawn.Front().Size() != Vec2(0)) content.Add(drawn);
    }
    return content;
}

void MUI_ClippedScroll::Recompute() {
    const Rect area = ClipArea();
    const Bounds drawn = ClipAndMeasureContent();
    Rect content = drawn.IsEmpty() ? Rect{area.Center(), area.Center()} : drawn.Front();
    // A list that scrolls sideways must not also scroll down for a shadow's sake.
    if (content.Size().x > area.Size().x) content.min.y += kMarginBelow;
    if (content.Size().y > area.Size().y) content.min.y -= kMarginBelow;

    // At the lowest position the upper edges of content and area meet, at the highest the lower
    // ones. With the area from -2 to 2 and content from -6.1 to 2 at position 0, y may run from 0
    // to 4.1.
    const Vec2 lowest = Position() + InParentUnits(object(), area.max - content.max);
    const Vec2 highest = Position() + InParentUnits(object(), area.min - content.min);
    for (int axis : {0, 1}) {
        const bool scrolls = Bar(axis) && content.Size()[axis] > area.Size()[axis];
        scrollMargin.min[axis] = scrolls ? std::min(lowest[axis], 0.0f) : 0;
        scrollMargin.max[axis] = scrolls ? std::max(highest[axis], 0.0f) : 0;
        SetActive(Bar(axis), scrolls);
        if (!scrolls) continue;

        // An area of 4 over content of 8 gives a handle half its full length; over content of 40
        // the share would be 0.1 and is raised to 0.2.
        barShare[axis] = std::max(area.Size()[axis] / content.Size()[axis], kSmallestHandle);
        Vec3 scale = Bar(axis)->transform().LocalScale();
        scale[axis] = barLength[axis] * barShare[axis];
        Bar(axis)->transform().SetLocalScale(scale);
        Bar(axis)->Offer("Calculate");
    }
}

void MUI_ClippedScroll::FitToContents() {
    if (!clipBkgToScreen) return;
    SetLocalXY(container->transform(), {});
    const float height = InParentUnits(object(), Vec2(ClipAndMeasureContent().Size()) + kMarginBelow).y;
    // Content 3 units high gives 3.1, or the original 5 if that is to be kept as the minimum.
    heightWanted = std::max({height, 1.0f, keepMinOrgScrollSize ? heightOrg : 0});
    Resize(heightWanted);
}

void MUI_ClippedScroll::ClipBackgroundToScreen() {
    const Renderer* background = clipBkgToScreen ? clipBkgToScreen->Get<Renderer>() : nullptr;
    if (!background || !MUI_Input::GetCamera()) return;
    // Negative when the background reaches below the margin. With a height of 5 and a room of -0.7
    // the view shrinks to 4.3; when room returns it grows again, up to heightWanted.
    const float room = background->WorldBounds().min.y - MUI_Input::View().min.y - clipScreenBottomMargin;
    const float height = std::min(scrollSize.y + InParentUnits(object(), Vec2(room)).y, heightWanted);
    if (height > 0 && std::abs(height - scrollSize.y) > 0.001f) Resize(height);
}

// The top edge and the content stay where they are on the screen.
void MUI_ClippedScroll::Resize(float height) {
    // Going from 6 to 4 moves the centre up by 1, which keeps the top edge in place, and the
    // children go down by 1 to make up for it. The old scrollSize.y is needed until the last line.
    const float rise = (scrollSize.y - height) / 2;
    Raise(transform(), rise);
    for (Object* child : container->Children()) Raise(child->transform(), -rise);
    // The bottom edge rises by twice the centre's rise, so this bar needs a second share to stay
    // at the foot.
    if (scrollbarHorz) Raise(scrollbarHorz->transform(), rise);
    if (scrollSize.y > 0) barLength.y *= height / scrollSize.y;
    ExtendDown(*clipBkgToScreen, height - scrollSize.y);
    scrollSize.y = height;
}

void MUI_ClippedScroll::MoveTo(const Vec2& position) {
    if (!container) return;
    // An axis that doesn't scroll has a range from 0 to 0 and is brought back to 0 here. The
    // colliders come last because they are cut where the content now lies.
    SetLocalXY(container->transform(), glm::clamp(position, scrollMargin.min, scrollMargin.max));
    PlaceBar(0);
    PlaceBar(1);
    CutColliders();
}

void MUI_ClippedScroll::PlaceBar(int axis) const {
    if (!Bar(axis) || !Scrolls(axis)) return;
    Vec3 position = Bar(axis)->transform().LocalPosition();
    // The lowest position puts the handle at plus half its travel, the top of a vertical track,
    // and the highest at minus half.
    position[axis] =
        BarTravel(axis) * (0.5f - InverseLerp(scrollMargin.min[axis], scrollMargin.max[axis], Position()[axis]));
    Bar(axis)->transform().SetLocalPosition(position);
}

// The shape is recorded at first sight, before any cut. Adding a record can move the others, so
// don't hold the reference across another call.
MUI_ClippedScroll::BoxColliderInfo& MUI_ClippedScroll::RecordOf(BoxCollider& box) {
    const auto found = std::ranges::find_if(boxes, [&](const BoxColliderInfo& record) { return record.box == &box; });
    return found != boxes.end() ? *found : boxes.emplace_back(box, box.LocalBounds());
}

void MUI_ClippedScroll::CutColliders() {
    std::erase_if(boxes, [](const BoxColliderInfo& record) { return !record.box; });
    const Rect area = ClipArea();
    for (Collider* collider : container->GetAllInChildren<Collider>(eSearch::includeInactive)) {
        auto* box = dynamic_cast<BoxCollider*>(collider);
        if (!box) {
            Log::ErrorOnce("Error - {} - collider inside ClippedScroll must be BoxCollider", collider->object().Name());
            continue;
        }
        BoxColliderInfo& record = RecordOf(*box);
        // Each cut starts from the recorded shape, so a box that was trimmed at the edge regains
        // its full size on the way back in.
        Bounds whole = record.shape.Transformed(box->transform().Matrix());
        if (!whole.Front().Overlaps(area)) {
            record.clippedOut = true;
            box->SetEnabled(false);
        } else if (IsUsable(box->object())) {
            record.clippedOut = false;
            box->SetEnabled(true);
            // A box from 1.5 to 2.5 under an area that ends at 2 keeps 1.5 to 2. The infinite
            // limits leave its depth alone.
            whole.min = glm::max(whole.min, Vec3(area.min, -kInfinity));
            whole.max = glm::min(whole.max, Vec3(area.max, kInfinity));
            const Bounds part = whole.Transformed(glm::inverse(box->transform().Matrix()));
            box->SetShape(part.Center(), part.Size());
        }
    }
}

void MUI_ClippedScroll_Bar::Describe(TypeBuilder<MUI_ClippedScroll_Bar>& type) {
    type.Method("Down", &MUI_ClippedScroll_Bar::Down).Method("Up", &MUI_ClippedScroll_Bar::Up);
}

// The handle keeps no state: the nearest view above it remembers which axis is held, and without
// such a view the press is ignored.
void MUI_ClippedScroll_Bar::Report(bool down) const {
    if (auto* view = object().GetInParents<MUI_ClippedScroll>()) view->OnScrollBarDown(*this, down);
}

}  // namespace dovrask
