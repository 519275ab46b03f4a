#pragma once

#include "bake/shapes/solid.h"
#include "engine/core/data.h"

namespace dovrask {

/// A streamlined body: a profile of the library stretched to a size. Its nose is at the origin and it reaches
/// backwards. A place on its right half is given by `aft`, in metres, and `round`, from -1 (keel) to 1 (spine).
class Loft {
public:
    Loft() = default;
    /// From `shape`, `size` (width, depth, length) and `square`.
    Loft(const Data& description, const Data& library);

    Vec3 Point(float aft, float round) const;
    float Length() const { return size.z; }
    float HalfWidth(float aft) const { return width.Evaluate(aft / size.z) * size.x / 2; }
    float Top(float aft) const { return top.Evaluate(aft / size.z) * size.y; }
    float Bottom(float aft) const { return bottom.Evaluate(aft / size.z) * size.y; }
    float Middle(float aft) const { return (Top(aft) + Bottom(aft)) / 2; }
    float HalfDepth(float aft) const { return (Top(aft) - Bottom(aft)) / 2; }
    /// The height at a level from -1 (keel) to 1 (spine).
    float Height(float aft, float level) const { return Middle(aft) + level * HalfDepth(aft); }

    /// The profile's own sections, with more between those that are over `longest` apart.
    std::vector<float> Stations(float longest) const;
    /// The outline of a whole section, clockwise when seen from the front.
    std::vector<Vec3> Section(float aft, std::span<const float> rounds) const;

private:
    Vec3 size{1};
    float square = 2;  // 2 is an ellipse; more is boxier
    Curve width, top, bottom;
    std::vector<float> sections;
};

}  // namespace dovrask
