#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Tells billboard shaders which way the camera is turned.
void PublishCameraAxes(const Transform& camera);

/// Lights the whole forest with two colours a frame, for the left and the right side of every tree. Its curves run
/// from -1 to 1, where 1 has the sun behind the camera, or on that side of the tree.
class ForestLightEvaluation final : public Component {
public:
    static void Describe(TypeBuilder<ForestLightEvaluation>& type);

private:
    void WhenStarted() override { Run(FindSun()); }
    void Update() override;

    Routine FindSun();

    Curve direct;
    Curve directS;
    Curve ambient;
    Vec3 sunDir;  // level
};

}  // namespace dovrask
