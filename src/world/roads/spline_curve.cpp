/*
 * Turns the objects that mark a road's course into a smooth, level curve of cubic Bézier segments.
 * The planner waits two frames, copies the markers' positions, destroys the markers and fills the
 * curve before it sends BuildRoadMesh, so that the builder finds the curve finished.
 */
#include "world/roads/spline_curve.h"

#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void SplineCurve::CalculateSpline(const std::vector<Vec3>& points) {
    pos.clear();
    dir.clear();
    std::ranges::transform(points, std::back_inserter(pos), Level);
    for (size_t i = 0; i < pos.size(); ++i) {
        const Vec3 &before = pos[i == 0 ? i : i - 1], &after = pos[std::min(i + 1, pos.size() - 1)];
        // The tangent halves the bend at a point. With legs along (1, 0, 0) and then (0, 0, 1) it
        // is (0, 0, 1) - (-1, 0, 0) = (1, 0, 1), normalized to about (0.71, 0, 0.71).
        dir.push_back(Normalized(Normalized(after - pos[i]) - Normalized(before - pos[i])));
    }
}

void SplineCurve::MakeBridge(int segment) {
    dir[segment + 1] = dir[segment] = Normalized(pos[segment + 1] - pos[segment]);
}

int SplineCurve::Sectors(int segment) const {
    // A chord of 200 gives 200 / 65.7, so 3; one under about 59.6 gives 0.
    return static_cast<int>(Chord(segment) / (Chord(segment) / 23 + 57));
}

std::array<Vec3, 4> SplineCurve::ControlPoints(int segment) const {
    // With a third of the chord, a segment whose two directions lie along it runs at constant
    // speed, so t is then proportional to distance.
    const float arm = Chord(segment) / 3;
    return {pos[segment], pos[segment] + dir[segment] * arm, pos[segment + 1] - dir[segment + 1] * arm,
            pos[segment + 1]};
}

Vec3 SplineCurve::GetPoint(int segment, float t) const {
    t = Clamp01(t);
    const float u = 1 - t;
    const auto [a, b, c, d] = ControlPoints(segment);
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

Vec3 SplineCurve::GetVelocity(int segment, float t) const {
    t = Clamp01(t);
    const float u = 1 - t;
    const auto [a, b, c, d] = ControlPoints(segment);
    return 3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c);
}

void RoadPlaner::Describe(TypeBuilder<RoadPlaner>& type) {
    type.Field("point", &RoadPlaner::point);
}

void RoadPlaner::Validate(Findings& findings) const {
    findings.Require(point.size() >= 2 && object().Get<SplineCurve>(), "needs a SplineCurve and two points");
    findings.RequireMethod(&object(), "BuildRoadMesh");
}

Routine RoadPlaner::Plan() {
    co_await Frames(2);
    std::vector<Vec3> course;
    for (Object* marker : std::exchange(point, {})) {
        if (!marker) continue;
        course.push_back(marker->transform().Position());
        marker->Destroy();
    }
    if (auto* spline = object().Get<SplineCurve>()) spline->CalculateSpline(course);
    object().Send("BuildRoadMesh");
}

}  // namespace dovrask
