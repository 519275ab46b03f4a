#pragma once

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class BoxCollider;
class MUI_ClippedScroll_Bar;

/// A scroll view whose content stays inside a rectangle: shaders cut what is drawn, and colliders are cut to match.
/// An axis scrolls only if it has a scrollbar.
class MUI_ClippedScroll final : public Component {
public:
    static void Describe(TypeBuilder<MUI_ClippedScroll>& type);
    void Validate(Findings& findings) const override;

    /// The most recently enabled view that would scroll with the pointer at this point.
    static MUI_ClippedScroll* GetActiveScroll(const Vec2& screenPoint);
    /// Lets an object that has left a view, and whatever is below it, be drawn whole again.
    static void UpdateMaterialsForObjectsWithoutClippedScroll(Object& root);

    void ContentsChanged();
    /// Takes the height of the content, once or after every change. It needs `clipBkgToScreen`.
    void AutoAdjustToContents(bool adjustAfterChanges);
    void SetKeepMinOrgScrollSize(bool keep) { keepMinOrgScrollSize = keep; }
    void FreezeScroll(bool frozen) { freezeScroll = frozen; }

    void ResetPosition() { MoveTo(scrollMargin.min); }
    void ScrollToBottom() { MoveTo({Position().x, scrollMargin.max.y}); }
    void UpdateScroll() { MoveTo(Position()); }
    void ScrollOffset(float x, float y) { MoveTo(Position() + Vec2(x, y)); }
    void EnsureVisible(const Vec3& point);

    bool HaveClippedContents() const { return Scrolls(0) || Scrolls(1); }
    bool HaveClippedContentsX() const { return Scrolls(0); }
    bool HaveClippedContentsY() const { return Scrolls(1); }
    bool IsScreenPointInClipArea(const Vec2& screenPoint) const;
    bool IsScreenPointInBounds(const Vec2& screenPoint) const {
        return !useBoundary || IsScreenPointInClipArea(screenPoint);
    }
    /// Whether a drag that begins at this point moves the content.
    bool ScrollsWithDragFrom(const Vec2& screenPoint) const {
        return !freezeScroll && HaveClippedContents() && IsScreenPointInBounds(screenPoint);
    }
    bool IsClippedOutChild(const Object& child) const;
    /// In the world.
    Rect ClipArea() const;

    void OnScrollBarDown(const MUI_ClippedScroll_Bar& bar, bool down);

    Vec2 scrollSize{5, 5};
    Ref<Object> container;

private:
    /// A collider's shape before it was first cut.
    struct BoxColliderInfo {
        Ref<BoxCollider> box;
        Bounds shape;
        bool clippedOut = false;
    };

    static constexpr int kNoAxis = -1;

    void WhenCreated() override;
    void WhenEnabled() override;
    void Update() override;
    void LateUpdate() override;
    void WhenDisabled() override;

    bool Scrolls(int axis) const { return scrollMargin.Size()[axis] > 0.001f; }
    Object* Bar(int axis) const { return axis == 0 ? scrollbarHorz : scrollbarVert; }
    Vec2 Position() const { return container ? Vec2(container->transform().LocalPosition()) : Vec2(0); }
    float BarTravel(int axis) const { return scrollSize[axis] * (1 - barShare[axis]); }
    void MoveTo(const Vec2& position);
    void Drag();
    void TurnWheel();

    Bounds ClipAndMeasureContent() const;
    void Recompute();
    void FitToContents();
    void ClipBackgroundToScreen();
    void Resize(float height);
    void PlaceBar(int axis) const;
    void CutColliders();
    BoxColliderInfo& RecordOf(BoxCollider& box);

    bool useBoundary = false;
    Ref<Object> scrollbarVert;
    Ref<Object> scrollbarHorz;
    Ref<Object> clipBkgToScreen;
    bool resetScrollPositionOnEnable = false;
    bool autoAdjustToContents = false;
    float clipScreenBottomMargin = 0.2f;

    Rect scrollMargin;  // the positions that the container may take
    Vec2 barLength;     // of a handle that fills its track
    Vec2 barShare{1};
    std::vector<BoxColliderInfo> boxes;
    float heightOrg = 0;
    float heightWanted = 0;  // before the screen's edge takes its share
    Vec2 measuredScreen;
    Rect measuredArea;
    int pressedBar = kNoAxis;
    bool changedContents = true;
    bool fitRequested = false;
    bool resetRequested = false;
    bool keepMinOrgScrollSize = false;
    bool freezeScroll = false;
};

/// The handle of a clipped view's scrollbar.
class MUI_ClippedScroll_Bar final : public Component {
public:
    static void Describe(TypeBuilder<MUI_ClippedScroll_Bar>& type);

private:
    void Down() const { Report(true); }
    void Up() const { Report(false); }
    void Report(bool down) const;
};

/// Tells the clipped view round an object, if there is one, that its look or layout has changed.
void NoteContentsChanged(const Object& content);
/// Gives the object's renderer another material, which is at once as clipped as the last one was.
void ShowMaterial(Object& object, const MaterialPtr& material);

}  // namespace dovrask
