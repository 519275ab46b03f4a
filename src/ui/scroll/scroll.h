#pragma once

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The plain scroll view: it moves its own object with a drag or the wheel, between limits, and clips nothing.
class MUI_Scroll final : public Component {
public:
    static void Describe(TypeBuilder<MUI_Scroll>& type);

    static bool IsAnyScrollActive();
    static bool IsAnyScrollingInBoundary();
    /// The width and height that an orthographic camera sees.
    static Vec2 GetFrustrumSizeAt(const Camera& camera);

    bool CanScroll() const { return size.x > 0 || size.y > 0; }
    void ResetScroll();
    /// Takes the limits from how far the content overhangs the screen, and keeps the vertical offset.
    void AutoCalculateSize();
    void SetSize(float x, float y);
    void SetSizeMinY(float y);
    void SetOffset(float x, float y);
    void ResetOrgPos(const Vec3& position);

    void ScrollTo(float x, float y) { MoveTo({-x, -y}); }
    void ScrollOffset(float x, float y) { MoveTo(Position() + Vec2(x, y)); }
    void ScrollToBottom();
    void UpdateZoom() { MoveTo(Position()); }
    void EnsureVisible(const Vec3& point);
    float GetScrollPosY() const { return -Position().y; }
    bool IsScrolledToBottom() const { return std::abs(Position().y - Limits().max.y) < 0.5f; }
    bool IsAllOnScreen() const { return sizeMax.y == 0 && center.y == 0 && Position().y == 0; }

    /// The whole range as authored, and half of it from the first use on. 0 on an axis that does not scroll.
    Vec2 size{0, 6};

private:
    void WhenCreated() override { Initialize(); }
    void WhenEnabled() override { SetCounted(CanScroll()); }
    void WhenStarted() override;
    void Update() override;
    void WhenDisabled() override;

    void Initialize();
    Vec2 Position() const { return transform().LocalPosition(); }
    Rect Limits() const;
    void MoveTo(const Vec2& position);
    Rect ContentArea() const;
    bool IsPointerInside() const;
    void SetCounted(bool on);
    void TurnWheel();

    Vec2 startOffset{0, 3};
    bool autoCalcSize = false;
    float speed = 10;
    bool resetOnDisable = false;
    bool scaleSpeed = false;
    bool useBoundary = false;
    Vec4 boundary{0, 0, 1, 1};  // left, bottom, right and top, in fractions of the screen
    Ref<Renderer> titleBarOver;
    Ref<Object> excludeFromAutoCalcSize;

    Vec2 orgPos;
    Vec2 orgSize;
    Vec2 center;
    Vec2 sizeMin;
    Vec2 sizeMax;
    Vec2 measuredScreen;
    bool initialized = false;
    bool scrollingInBoundary = false;
};

/// Scales its object, about its parent's origin, with the wheel or a pinch.
class MUI_zoom final : public Component {
public:
    static void Describe(TypeBuilder<MUI_zoom>& type);

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    void ZoomTo(float wanted);

    bool hideOnStart = true;
    float min = 0.5f;
    float max = 1.5f;
    float mid = 1;
    float speed = 1;
};

}  // namespace dovrask
