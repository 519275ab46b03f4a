#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// A level, smooth line through a road's control points: one cubic segment from each point to the next.
class SplineCurve final : public Component {
public:
    void CalculateSpline(const std::vector<Vec3>& points);
    /// Straightens a segment, and lets the next leave in the same direction.
    void MakeBridge(int segment);

    int SegmentsNum() const { return std::max(static_cast<int>(pos.size()) - 1, 0); }
    /// How many rows a segment is worth: more for a longer one, but never more than 22.
    int Sectors(int segment) const;

    Vec3 GetPoint(int segment, float t) const;
    Vec3 GetVelocity(int segment, float t) const;
    Vec3 GetDirection(int segment, float t) const { return Normalized(GetVelocity(segment, t)); }
    Vec3 GetRight(int segment, float t) const { return Cross(kUp, GetDirection(segment, t)); }

private:
    float Chord(int segment) const { return Distance(pos[segment], pos[segment + 1]); }
    std::array<Vec3, 4> ControlPoints(int segment) const;

    std::vector<Vec3> pos;
    std::vector<Vec3> dir;
};

/// Lays its object's road through the objects that mark its course, once the terrain is there.
class RoadPlaner final : public Component {
public:
    static void Describe(TypeBuilder<RoadPlaner>& type);
    void Validate(Findings& findings) const override;

private:
    void WhenStarted() override { Run(Plan()); }
    Routine Plan();

    std::vector<Ref<Object>> point;
};

}  // namespace dovrask
