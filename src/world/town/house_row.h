#pragma once

#include <span>

#include "engine/render/mesh.h"
#include "engine/scene/type.h"

namespace dovrask {

/// The look of one house front and its roof, as cells of the house atlas.
struct HouseStyle {
    static void Describe(TypeBuilder<HouseStyle>& type);

    int wallTex = 0;  // 0 to 11
    int roofTex = 0;  // 0 to 4
    Color roofColor = kWhite;
};

/// A terrace of houses, one from each point of its front line to the next, standing to the left of that line.
struct HouseRow {
    static void Describe(TypeBuilder<HouseRow>& type);

    float W = 10;  // from front to back
    float H = 10;  // of the walls
    float roofH = 3;
    float roofOffsetZ = 0;           // how far the ridge stops short of the ends; 0 makes gables
    int sideTex = 0;                 // 0 to 3
    std::vector<HouseStyle> styles;  // one a house; those beyond the list are plain

    /// Empty for fewer than two points.
    MeshData Build(std::span<const Vec3> front) const;
};

}  // namespace dovrask
