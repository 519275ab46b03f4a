#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Draws all the meshes below its object as one, with a slot for each material. An object named "x" is left out with
/// all that is below it, and one named "-" is a mirror image, whose triangles are turned over.
class MergeMesh final : public Component {
public:
    static void Describe(TypeBuilder<MergeMesh>& type);

    void MergeMeshNow();

private:
    void WhenStarted() override;

    bool mergeOnStart = false;
    bool useUV2 = false;
    bool vertexColors = true;
};

/// Keeps something that moves or can be destroyed out of a merge.
class NoMergeMesh final : public Component {
    void WhenCreated() override;
};

}  // namespace dovrask
