/*
 * Shapes a streamlined body from a library profile. The constructor turns the profile's rows into
 * curves over the share of the length, and keeps the row positions in metres for Stations; Point
 * reads the curves for one place on the right half, and Section mirrors such points to close the
 * outline.
 */
#include "bake/shapes/loft.h"

#include <ranges>

namespace dovrask {

Loft::Loft(const Data& description, const Data& library) : size(description["size"].As(Vec3(1))) {
    const Data& shape = description["shape"];
    const Data& profile = library["profiles"][shape.text];
    if (profile.IsNothing()) description.Fail("unknown shape '" + shape.text + "'");
    square = description["square"].As(profile["square"].As(square));

    std::vector<Vec2> widths, tops, bottoms;
    for (const Vec4& row : profile["rows"].As<std::vector<Vec4>>()) {
        sections.push_back(row.x * size.z);
        widths.emplace_back(row.x, row.y);
        tops.emplace_back(row.x, row.z);
        bottoms.emplace_back(row.x, row.w);
    }
    width = Curve(widths);
    top = Curve(tops);
    bottom = Curve(bottoms);
}

Vec3 Loft::Point(float aft, float round) const {
    // The clamp matters because a slightly negative cosine at the spine or keel would make
    // std::pow return NaN.
    const float across = std::max(Cos(round * 90), 0.0f), up = Sin(round * 90);
    // Stretches the direction until |x|^square + |y|^square = 1. At `round` 0.5 both parts are
    // 0.71: a `square` of 2 gives a reach of 1, and 4 gives 1.19, nearer the corner.
    const float reach = std::pow(std::pow(across, square) + std::pow(std::abs(up), square), -1 / square);
    return {HalfWidth(aft) * reach * across, Height(aft, reach * up), -aft};
}

std::vector<float> Loft::Stations(float longest) const {
    std::vector<float> stations{0};
    for (size_t i = 1; i < sections.size(); ++i) {
        // Sections at 1 and 3.5 with `longest` 1 get three steps. Coinciding sections still get
        // one, since Steps divides by the count.
        const int count = static_cast<int>(std::ceil((sections[i] - sections[i - 1]) / longest));
        const std::vector<float> steps = Steps(sections[i - 1], sections[i], std::max(count, 1));
        stations.insert(stations.end(), steps.begin() + 1, steps.end());
    }
    return stations;
}

std::vector<Vec3> Loft::Section(float aft, std::span<const float> rounds) const {
    std::vector<Vec3> outline;
    for (const float round : rounds) outline.push_back(Point(aft, round));
    for (const float round : rounds | std::views::reverse) outline.push_back(Point(aft, round) * Vec3(-1, 1, 1));
    return outline;
}

}  // namespace dovrask
