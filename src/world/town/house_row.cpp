/*
 * Generates the geometry of a terrace from the points of its front line. Each point becomes a
 * cross-section through the row; walls and roofs are stretched between the sections of
 * neighbouring points, and an end face closes either side. All faces are appended to a single mesh
 * slot and take their texture from one atlas, and the normals are computed last, from the finished
 * triangles.
 */
#include "world/town/house_row.h"

#include "engine/core/log.h"

namespace dovrask {
namespace {

// The atlas, from the bottom: one tall and five low bands of fronts, two to a band; the end walls; five roofs.
constexpr float kTallBand = 0.125f;
constexpr float kLowBand = 0.09375f;
// The five low bands end here: 0.125 + 5 * 0.09375 = 0.59375. In the same way the five roof bands
// fill the atlas to its top, 0.6875 + 5 * 0.0625 = 1.
constexpr float kEndWalls = 0.59375f;
constexpr float kRoofs = 0.6875f;
constexpr float kRoofBand = 0.0625f;
constexpr float kBay = 0.125f;  // the width of one window bay

/// A cut across the row at one point of its front.
struct Section {
    Vec3 foot, eave, ridge, backEave, backFoot;
};

struct Corner {
    Vec3 position;
    Vec2 uv;
    Color color = kWhite;
};

void AddFace(MeshData& mesh, std::initializer_list<Corner> corners, std::initializer_list<std::uint32_t> triangles) {
    // The indices go in first, because their offset is the vertex count before this face's own
    // corners are added.
    for (const std::uint32_t index : triangles)
        mesh.slots[0].push_back(static_cast<std::uint32_t>(mesh.positions.size()) + index);
    for (const Corner& corner : corners) {
        mesh.positions.push_back(corner.position);
        mesh.uv.push_back(corner.uv);
        mesh.colors.push_back(corner.color);
    }
}

// The corners come in two rows, 0 1 and 2 3, and their order sets which way the quad faces. The
// front wall lists its feet first and the back wall its eaves, so the two face opposite ways.
void AddQuad(MeshData& mesh, std::initializer_list<Corner> corners) {
    AddFace(mesh, corners, {0, 2, 1, 1, 2, 3});
}

Color RidgeColor(const Color& tint) {
    return Lerp(tint, kWhite, tint.a);
}
float RoofRow(const HouseStyle& style) {
    return kRoofs + kRoofBand * static_cast<float>(style.roofTex);
}
// One bay for every 5 units, rounded down: 23 gives 4. The minimum of 1 keeps a very short house
// from getting a texture of no width.
float Bays(const Vec3& from, const Vec3& to) {
    return std::max(std::trunc(Distance(from, to) / 5), 1.0f);
}

// Corners are mitred, so that the row keeps its depth on both sides of them.
Section Cut(const HouseRow& row, std::span<const Vec3> front, size_t i) {
    const bool first = i == 0, last = i + 1 == front.size();
    // At either end of the row one of the differences is zero, and the direction comes from the
    // other alone. This relies on Normalized giving zero for a zero vector.
    const Vec3 in = Normalized(Level(front[i] - front[first ? i : i - 1])),
               out = Normalized(Level(front[last ? i : i + 1] - front[i]));
    const Vec3 along = Normalized(in + out);
    // The cosine of half the bend. At a right angle it is about 0.71, which lengthens a depth of
    // 10 to about 14.1 along the mitre; the floor of 0.1 below limits the depth to ten times W.
    const float squareness = Dot(along, last ? in : out);
    if (squareness < 0.1f) Log::ErrorOnce("HouseGen: a row of houses doubles back on itself");

    const Vec3 foot = Level(front[i]), depth = Cross(along, kUp) * (row.W / std::max(squareness, 0.1f));
    const Vec3 eave = foot + kUp * row.H, hip = along * (first ? row.roofOffsetZ : last ? -row.roofOffsetZ : 0);
    return {foot, eave, eave + kUp * row.roofH + depth / 2.0f + hip, eave + depth, foot + depth};
}

void AddEnd(MeshData& mesh, const HouseRow& row, const Section& end, const HouseStyle& style, bool isStart) {
    const float left = 0.25f * static_cast<float>(row.sideTex), right = left + 0.25f, roof = RoofRow(style);
    const bool hipped = row.roofOffsetZ != 0;
    const Corner apex = hipped ? Corner{end.ridge, {0.165f, roof + kRoofBand}, RidgeColor(style.roofColor)}
                               : Corner{end.ridge, {left + 0.125f, 0.671875f}};
    const Corner eave = hipped ? Corner{end.eave, {0.33f, roof}, style.roofColor} : Corner{end.eave, {left, kRoofs}};
    const Corner backEave =
        hipped ? Corner{end.backEave, {0, roof}, style.roofColor} : Corner{end.backEave, {right, kRoofs}};

    // The two lists wind in opposite directions, so that both ends face outwards. Corners 4 to 6
    // form the triangle under the ridge; they repeat the eaves' positions because a hip needs roof
    // texture and tint there.
    static constexpr std::initializer_list<std::uint32_t> kStart{0, 1, 2, 1, 3, 2, 5, 6, 4},
        kFar{0, 2, 1, 1, 2, 3, 5, 4, 6};
    AddFace(mesh,
            {{end.foot, {left, kEndWalls}},
             {end.backFoot, {right, kEndWalls}},
             {end.eave, {left, kRoofs}},
             {end.backEave, {right, kRoofs}},
             apex,
             eave,
             backEave},
            isStart ? kStart : kFar);
}

void AddFrontWall(MeshData& mesh, const Section& a, const Section& b, int cell) {
    const float left = 0.5f * static_cast<float>(cell % 2), right = left + kBay * Bays(a.foot, b.foot);
    // Counts low bands from 0 and matters only from cell 2 up. Cell 7 gives 2, so its bottom is
    // 0.125 + 2 * 0.09375 = 0.3125, in the right half.
    const int lowStorey = cell / 2 - 1;
    const float bottom = cell < 2 ? 0 : kTallBand + kLowBand * static_cast<float>(lowStorey);
    const float top = bottom + (cell < 2 ? kTallBand : kLowBand);
    AddQuad(mesh, {{a.foot, {left, bottom}}, {b.foot, {right, bottom}}, {a.eave, {left, top}}, {b.eave, {right, top}}});
}

void AddBackWall(MeshData& mesh, const Section& a, const Section& b) {
    // Every back wall uses the lowest low band, whatever the house's style. Its bays are counted
    // along the back, which a mitre can make longer or shorter than the front.
    const float right = kBay * Bays(a.backFoot, b.backFoot), top = kTallBand + kLowBand;
    AddQuad(mesh, {{a.backEave, {0, top}},
                   {b.backEave, {right, top}},
                   {a.backFoot, {0, kTallBand}},
                   {b.backFoot, {right, kTallBand}}});
}

// The tiles stay square where a mitre or a hip shortens the ridge.
void AddRoof(MeshData& mesh, const HouseRow& row, const Section& a, const Section& b, const HouseStyle& style,
             bool first, bool last) {
    const Vec3 toMiddle = Cross(Normalized(b.eave - a.eave), kUp) * (row.W / 2);
    // The roof texture advances 0.25 for 5 units, which is 1 for 20. A hip of 3 therefore insets
    // the ridge by 0.15.
    const float insetA = Length(Level(a.eave + toMiddle - a.ridge)) / 20,
                insetB = Length(Level(b.eave + toMiddle - b.ridge)) / 20;
    const float length = 2 * kBay * Bays(a.foot, b.foot), low = RoofRow(style), high = low + kRoofBand;
    const Color& tint = style.roofColor;

    const Corner ridgeA{a.ridge, {insetA, high}, RidgeColor(tint)},
        ridgeB{b.ridge, {length - insetB, high}, RidgeColor(tint)};
    AddQuad(mesh, {{a.eave, {0, low}, tint}, {b.eave, {length, low}, tint}, ridgeA, ridgeB});
    // At a mitre the back eave shifts twice as far as the ridge, being twice as far from the
    // front. At the ends of the row it is not shifted at all.
    AddQuad(mesh, {ridgeA,
                   ridgeB,
                   {a.backEave, {first ? 0 : 2 * insetA, low}, tint},
                   {b.backEave, {last ? length : length - 2 * insetB, low}, tint}});
}

}  // namespace

MeshData HouseRow::Build(std::span<const Vec3> front) const {
    if (front.size() < 2) return {};
    const size_t houses = front.size() - 1;
    const auto styleOf = [this](size_t house) { return house < styles.size() ? styles[house] : HouseStyle(); };

    // AddFace writes to slots[0], so one slot must exist before the first face.
    MeshData mesh{.slots = {{}}};
    AddEnd(mesh, *this, Cut(*this, front, 0), styleOf(0), true);
    AddEnd(mesh, *this, Cut(*this, front, houses), styleOf(houses - 1), false);
    for (size_t house = 0; house < houses; ++house) {
        // Both neighbours cut their shared point from the same input, so their walls and roofs
        // meet exactly.
        const Section a = Cut(*this, front, house), b = Cut(*this, front, house + 1);
        AddFrontWall(mesh, a, b, styleOf(house).wallTex);
        AddRoof(mesh, *this, a, b, styleOf(house), house == 0, house + 1 == houses);
        AddBackWall(mesh, a, b);
    }
    mesh.ComputeNormals();
    return mesh;
}

}  // namespace dovrask
