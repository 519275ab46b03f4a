#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

/// Banks of cloud on the horizon: walls in a ring round its object.
class DistantClouds final : public Component {
public:
    /// At most 16; with none asked for, the old ones stay.
    static void Create(int count);

private:
    void WhenCreated() override { instance = this; }

    static inline Ref<DistantClouds> instance;
};

/// Clouds to fly among: billboards in one mesh, which it keeps roughly in order from far to near.
class CloudArea final : public Component {
public:
    static void Describe(TypeBuilder<CloudArea>& type);

    /// At least 5; with none asked for, the area is hidden.
    static void Create(int count);
    static void Hide();

private:
    struct Cloud {
        std::uint32_t firstVertex;
        Vec3 position;
    };

    void WhenCreated() override;
    void Update() override;

    void Scatter(int count);
    void WriteTriangles();

    static inline Ref<CloudArea> instance;
    static inline int nextPicture = 0;

    float spread = 3000;
    std::vector<Cloud> clouds;
    MeshPtr mesh;
    float nextSort = 0;
};

/// The high, thin layer. It lies a different way in every world.
class Cirrus final : public Component {
    void WhenCreated() override;
};

}  // namespace dovrask
