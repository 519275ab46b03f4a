#pragma once

#include <cstdint>
#include <vector>

namespace dovrask {

/// Grey levels, the top row first.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels;
};

/// The signed distance from each pixel's centre to the outline of a shape drawn with soft edges: `spread` pixels larger
/// on every side, 128 on the outline, and 128 / `spread` levels more for each pixel inwards (less outwards), cut off at
/// 0 and 255. The outline is found within each pixel from its coverage and the direction in which that grows.
Coverage DistanceField(const Coverage& shape, int spread);

}  // namespace dovrask
