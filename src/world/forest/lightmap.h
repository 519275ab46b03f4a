#pragma once

#include "engine/render/texture.h"

namespace dovrask {

/// The shadows of trees and houses on the middle of the world, as the shader value "_Shadows". Marks show only once
/// they are applied, which hands them to the texture: those made after that start a new map.
class Lightmap {
public:
    static void Clear();
    static void AddShadow(const Vec3& tree);
    static void AddShadowHouse(const Vec3& point);
    static void Apply();
};

}  // namespace dovrask
