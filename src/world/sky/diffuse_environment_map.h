#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace dovrask {

/// The light that a matt surface facing each way would gather from a cube of surroundings. White texels count as
/// lamps. The cost grows with the fourth power of the cube's edge.
CubeFaces ConvolveDiffuse(const CubeFaces& surroundings);

/// An authoring tool that gives materials such a map as "_CubeL".
class ComputeDiffuseEnvironmentMap final : public Component {
public:
    static void Describe(TypeBuilder<ComputeDiffuseEnvironmentMap>& type);

    void ComputeConvolution(const TexturePtr& source);

private:
    void WhenDisabled() override { Assign(nullptr); }
    void Assign(const TexturePtr& map);

    std::vector<MaterialPtr> mat;
};

}  // namespace dovrask
