#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

class SplineCurve;
struct MeshData;

/// A strip laid along its object's spline, following the ground and bridging water. It is made of rows of four
/// vertices, from the right: the foot of the bank, the two edges of the carriageway, and the other foot.
class RoadStrip : public Component {
public:
    static void Describe(TypeBuilder<RoadStrip>& type);

    void BuildRoadMesh();
    const std::vector<Vec3>& GetVertices() const { return vertices; }
    /// Measured on the level; 9000 at most.
    float DistanceToRoad(const Vec3& position) const;
    /// Swaps between its own look and the one for a map.
    void SwitchMaterial();

    /// The height of the ground; 0 where there is none.
    static float GetH(const Vec3& position);

    std::vector<Vec3> vertices;

protected:
    float width = 10;
    float sideWidth = 5;

private:
    /// A new bridge object at the start of a crossing, or none.
    virtual Object* PlaceBridge(const Vec3& position) const = 0;

    bool IsBridge(int segment) const;
    void BuildBridge(int segment);
    void AddRow(MeshData& strip, int segment, float t, float step, bool onBridge);
    float CarriagewayHeight(int segment, float t, float step, float edgeHeight, bool onBridge) const;
    void JoinRows(MeshData& strip) const;
    void Install(MeshData strip);
    void PlantTrees() const;

    static inline Vec3 lastNormal = kUp;

    bool createTangent = false;
    bool createPhysics = false;
    MaterialPtr mapMaterial;  // whichever of the two looks is not showing

    Ref<SplineCurve> spline;
    std::vector<bool> bridge;
};

/// A road that traffic can find. It is a railway when the mission has a train.
class Road final : public RoadStrip {
public:
    static void Describe(TypeBuilder<Road>& type);

private:
    void WhenStarted() override;
    Object* PlaceBridge(const Vec3& position) const override;
};

NAMED_ENUM(eBridgeType, steelRoad, steelTrain);

/// A road that is only scenery, with a width, a material and a kind of bridge of its own.
class House final : public RoadStrip {
public:
    static void Describe(TypeBuilder<House>& type);

private:
    Object* PlaceBridge(const Vec3& position) const override;

    eBridgeType bridgeType = eBridgeType::steelRoad;
};

/// The roads of the location.
class RoadManager {
public:
    /// There is room for four.
    static void Add(Road& road);
    /// The nearest within 6000, or none.
    static Road* FindRoad(const Vec3& position);

private:
    static inline std::array<Ref<Road>, 4> roads;
};

}  // namespace dovrask
