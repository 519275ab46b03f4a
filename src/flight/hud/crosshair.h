#pragma once

#include <array>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class PlaneBody;

NAMED_ENUM(eCrosshairType, forward, bomb, dive, back);

/// The sight of the player's plane, in the world. It is a child of the plane, and is made again when lost with it.
class Crosshair final : public Component {
public:
    static void Describe(TypeBuilder<Crosshair>& type);

    static inline Ref<Crosshair> instance;
    static inline Ref<Object> t;

    static void Setup(PlaneBody* plane, eCrosshairType kind);
    static void Hide();
    static bool IsBomb() { return Is(eCrosshairType::bomb); }
    static bool IsDive() { return Is(eCrosshairType::dive); }
    static bool IsBack() { return Is(eCrosshairType::back); }

    /// The point on the ground that the bomb sight marks.
    Vec3 BombImpact() const;

private:
    static bool Is(eCrosshairType kind) { return instance && instance->type == kind; }

    void WhenCreated() override;
    void Update() override;

    void Mount(PlaneBody& plane);
    void PlaceOver(const Vec3& point, float distance);
    void SwingAstern();

    std::array<MaterialPtr, 3> mat;  // bomb, gun and dive sight
    float hMul = 1.1f;               // taken off the bomb's lead for each unit of height

    Ref<PlaneBody> myPlane;
    eCrosshairType type = eCrosshairType::forward;
    Ref<Renderer> renderer;
    Vec3 size;
    Vec3 aimTargetPos;
    float aimTargetMul = 0;
};

/// The brackets round a locked target.
class CrosshairAim final : public Component {
public:
    static void Describe(TypeBuilder<CrosshairAim>& type);
    void Validate(Findings& findings) const override;

private:
    void WhenCreated() override;
    void LateUpdate() override;

    Ref<Renderer> r;
};

}  // namespace dovrask
