#pragma once

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dovrask {

NAMED_ENUM(eClear, color, depth, nothing);

/// A place to draw from, and a lens.
struct View {
    Mat4 Projection() const;
    Mat4 WorldToClip() const;

    Vec3 position;
    Quat rotation;
    float aspect = 1;
    bool orthographic = false;
    float size = 5;
    float fieldOfView = 90;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    LayerMask layers = LayerMask::All();
    const ShaderValues* values = nullptr;  // seen by what it draws in place of the globals
};

/// Draws what its object looks at, along +z. Screen points are pixels from the bottom left.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The live cameras in the order in which they draw.
    static const std::vector<Camera*>& All();

    View CurrentView() const;
    float Aspect() const;
    Ray ScreenPointToRay(const Vec2& point) const;
    /// z is the distance in front of the camera, in both.
    Vec3 WorldToScreen(const Vec3& point) const;
    Vec3 ScreenToWorld(const Vec3& point) const;

    bool orthographic = false;
    float size = 5;          // half the height of an orthographic view
    float fieldOfView = 60;  // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000;
    LayerMask layers = LayerMask::All();
    int order = 0;  // higher draws later
    eClear clear = eClear::color;
    Color background = kBlack;
    TexturePtr target;  // none for the screen
    /// What the shaders that it draws see in place of the globals: the look of its picture, say.
    ShaderValues values;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Half the width and height of what it sees at this distance.
    Vec2 ReachAt(float distance) const;
};

}  // namespace dovrask
