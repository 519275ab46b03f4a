/*
 * Works out where each vertex of an aircraft's sheets falls on the paint (uv) and on the panel
 * picture (uv2). The wing, tail, fin and body functions return a dress, which maps a place on the
 * part to both pictures, and most add the stations at which the sheet needs vertices because the
 * mapping bends there. Measures in metres from Wing and Body set the scale, so a marking keeps its
 * proportions on parts of different size. Small parts get ready-made vertices that sit on one spot
 * of the paint.
 */
#include "bake/planes/skin.h"

#include "career/paint/paint_layout.h"

namespace dovrask {
namespace {

// On the paint.
constexpr float kSpineRow = 872, kHalfRound = 74;
// Shared by tailplanes and unmarked bodies: a tailplane's top takes rows 586 to 660 and its
// underside row 708, while a body runs from 586 at the spine to 708 at the belly.
constexpr float kSpareTop = 586, kSpareUpperEnd = 660, kSpareBottom = 708;
constexpr Vec2 kTrimSwatch{768, 40};

// On the panel picture.
constexpr Vec2 kWingRows{2, 318}, kBodyRows{338, 654}, kFramedRows{674, 750}, kHoodRows{762, 830};
constexpr Vec2 kEngineCenter{88, 936}, kBlank{600, 940};
constexpr float kEngineRadius = 84, kBays = 8;

/// Joins keys (x, y) with straight lines.
float Polyline(const std::vector<Vec2>& keys, float x) {
    // Needs at least two keys, in rising order of x.
    size_t next = 1;
    while (next + 1 < keys.size() && x > keys[next].x) ++next;
    return Lerp(keys[next - 1].y, keys[next].y, InverseLerp(keys[next - 1].x, keys[next].x, x));
}

// A sheet is linear between its vertices, so each bend of a Polyline needs a station, or the
// marking beside it would stretch.
std::vector<float> StationsOf(const std::vector<Vec2>& keys) {
    std::vector<float> stations;
    stations.reserve(keys.size());
    for (const Vec2& key : keys) stations.push_back(key.x);
    return stations;
}

/// Leaves a value alone up to `free` either way, and presses the rest within `limit`.
float Squeeze(float value, float free, float limit) {
    // The tanh nears `limit` without passing it. With free 90 and limit 120, a value of 120
    // becomes 90 + 30 * tanh(0.5), about 103.9.
    const float over = std::abs(value) - free;
    return over <= 0 ? value : std::copysign(free + (limit - free) * std::tanh(over / (limit - free) / 2), value);
}

Vec2 WingPanels(const Wing& wing, float out, float round, float firstColumn) {
    return PaintUv(
        {Lerp(firstColumn, 1022.0f, out / wing.Reach()), Lerp(kWingRows.x, kWingRows.y, wing.Fraction(out, round))});
}

float AftOf(const Wing& wing, float out, float round) {
    return -wing.Point(out, round).z;
}

Vertex Swatch(const Vec2& place) {
    return {.uv = PaintUv(place), .uv2 = PaintUv(kBlank)};
}

}  // namespace

Skin WingSkin(const Wing& wing, float mark, bool left, bool upper) {
    const float middle = (kLeftWingDecal.center.x + kRightWingDecal.center.x) / 2;
    const float markColumn = kRightWingDecal.center.x - middle, halfDecal = kRightWingDecal.Size() / 2;
    const float markOut = wing.Reach() * mark;
    const float half = std::min(wing.Cut(markOut).chord * 0.48f, (wing.Reach() - markOut) * 0.8f);
    // Metres out against columns from the middle between the two wing decals. The keys rise only
    // while `half` is less than `markOut`. With reach 6, mark 0.6 and a chord of 2 there, markOut
    // is 3.6 and half is 0.96, so the decal spans 2.64 to 4.56 m.
    const std::vector<Vec2> columns{{0, 0},
                                    {markOut - half, markColumn - halfDecal},
                                    {markOut + half, markColumn + halfDecal},
                                    {wing.Reach(), middle - 6}};
    const auto dress = [=](Vertex& vertex, float out, float round) {
        // True to scale round the marking; beyond it the rows follow the wing's sweep and taper.
        const Wing::Section section = wing.Cut(out);
        // Between the marking's edges the first two terms cancel, which leaves a fixed centre at
        // 42% of the marked chord. Outside, it shifts as far as mid-chord has moved since the
        // nearer edge, so the rows join without a step.
        const float center = section.At(0.5f) - wing.Cut(Clamp(out, markOut - half, markOut + half)).At(0.5f) +
                             wing.Cut(markOut).At(0.42f);
        const float row = (AftOf(wing, out, round) - center) * std::min(halfDecal / half, 210 / section.chord);
        const float column = Polyline(columns, out);
        vertex.uv =
            upper
                ? PaintUv({middle + (left ? -column : column), kRightWingDecal.center.y + Squeeze(row, 90, 120)})
                : PaintUv(kUnderwingDecal.center + Vec2(std::max(markColumn - column, -158.0f), Squeeze(row, 70, 96)));
        vertex.uv2 = WingPanels(wing, out, round, 2);
    };
    return {dress, StationsOf(columns)};
}

Skin TailSkin(const Wing& tail, bool upper) {
    return {[=](Vertex& vertex, float out, float round) {
        const float row = upper ? Lerp(kSpareTop, kSpareUpperEnd, tail.Fraction(out, round)) : kSpareBottom;
        vertex.uv = PaintUv({700 + 160 * out / tail.Reach(), row});
        vertex.uv2 = WingPanels(tail, out, round, 720);
    }};
}

Skin FinSkin(const Wing& fin, bool left) {
    const float markOut = fin.Reach() * 0.52f;
    const Wing::Section mark = fin.Cut(markOut);
    const float scale = kLeftFinDecal.Size() / (std::min(mark.chord, fin.Reach()) * 0.66f);
    const auto dress = [=](Vertex& vertex, float out, float round) {
        // On a fin `out` is height, but rows count downwards, hence markOut - out.
        const Vec2 offset = Vec2(AftOf(fin, out, round) - mark.At(0.45f), markOut - out) * scale;
        const Vec2 place{Squeeze(left ? offset.x : -offset.x, 84, 116), Squeeze(offset.y, 80, 100)};
        vertex.uv = PaintUv((left ? kLeftFinDecal : kRightFinDecal).center + place);
        vertex.uv2 = WingPanels(fin, out, round, 720);
    };
    // 64 is within the 80 that Squeeze leaves alone, so rows between these stations stay evenly
    // spaced.
    return {dress, {markOut - 64 / scale, markOut + 64 / scale}};
}

Skin BodySkin(const Body& body, bool left) {
    const float length = body.loft.Length();
    std::vector<Vec2> columns{{0, body.trimmed ? 1020 : 940}};
    // At 48% of the gap between lettering and marking, their two windows cannot overlap.
    const float widest = std::min(0.1f, (body.marked - body.lettered) * 0.48f) * length;
    const auto keepShape = [&](const DecalPlace& decal, float along) {
        constexpr float kHalfWindow = 50, kColumnsARadian = 52;
        const float aft = along * length;
        const float half = std::min(kHalfWindow / kColumnsARadian * body.loft.HalfDepth(aft), widest);
        columns.emplace_back(aft - half, decal.center.x + kHalfWindow);
        columns.emplace_back(aft + half, decal.center.x - kHalfWindow);
    };
    // Added from nose to tail, because Polyline needs rising keys.
    if (body.marked > 0) {
        keepShape(kNoseDecal, 0.15f);
        keepShape(kSideDecal, body.lettered);
        keepShape(kHullDecal, body.marked);
    }
    // An unmarked body takes 80 columns a metre: from 940, one of 5 m ends at 540 and one of 12 m
    // stops at 4.
    columns.emplace_back(length, body.marked > 0 ? 4 : std::max(columns[0].y - length * 80, 4.0f));

    const auto dress = [=, marked = body.marked > 0](Vertex& vertex, float aft, float round) {
        const float fromSpine = 3 + (1 - round) * kHalfRound, down = (1 - round) / 2;
        const float row = marked ? kSpineRow + (left ? -fromSpine : fromSpine) : Lerp(kSpareTop, kSpareBottom, down);
        vertex.uv = PaintUv({Polyline(columns, aft), row});
        vertex.uv2 = PaintUv({2 + aft / std::max(length, 8.0f) * 1020, Lerp(kBodyRows.x, kBodyRows.y, down)});
    };
    return {dress, StationsOf(columns)};
}

// The dress refers to `body` instead of copying it, so the body must outlive it.
Solid::Dress GlassSkin(const Body& body) {
    return [&body](Vertex& vertex, float aft, float round) {
        const float bays = body.frames > 0 ? static_cast<float>(body.frames) : kBays;
        const Vec2 rows = body.frames > 0 ? kFramedRows : kHoodRows;
        const float down = body.rides ? 1 - round : 1 - std::abs(round);
        vertex.color.a = kGlazed;
        vertex.uv = UpperPaint().uv;
        vertex.uv2 = PaintUv({aft / body.glazed * bays / kBays * kPaintGrid, Lerp(rows.x, rows.y, down)});
    };
}

Vertex Bare(const Color& color) {
    Vertex look = UpperPaint();
    look.color = color.WithAlpha(kBare);
    return look;
}

Vertex UpperPaint() {
    return Swatch({24, 610});
}

Vertex LowerPaint() {
    return Swatch({24, kSpareBottom});
}

Vertex TrimPaint() {
    return Swatch(kTrimSwatch);
}

Vertex EngineFace(const Vec2& place) {
    Vertex look = Bare({0.5f, 0.5f, 0.52f});
    look.uv2 = PaintUv(kEngineCenter + place * kEngineRadius);
    return look;
}

// Measures from the dome's own origin, so it has to run before the dome is moved into place. The
// diameter spans two of the eight bays.
void Glaze(Solid& dome, float radius) {
    for (Vertex& vertex : dome.vertices) {
        const Vec3 p = vertex.position / radius;
        vertex.color.a = kGlazed;
        vertex.uv2 = PaintUv({(p.x + 1.5f) * kPaintGrid / kBays, Lerp(kFramedRows.y, kFramedRows.x, p.y * 0.85f)});
    }
}

}  // namespace dovrask
