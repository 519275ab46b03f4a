/*
 * Builds a plane's node tree from its design: a detailed near model with moving parts, a rough far
 * one, and a wreck cut from the far one. Builder makes the skin of either model, sending fixed
 * surfaces to the node's own solid and hinged ones to child nodes. The Airframe constructor then
 * adds cockpit, turrets and rotors, shades the near skin, splits off its glass and only afterwards
 * hangs the gear on it. That order matters, because the gear would otherwise darken a flying plane
 * and separated glass would miss the shading.
 */
#include "bake/planes/airframe.h"

#include <fmt/format.h>

#include "bake/pictures/canvas.h"
#include "bake/planes/fittings.h"
#include "bake/planes/skin.h"

namespace dovrask {
namespace {

constexpr Color kShadowed{0.06f, 0.06f, 0.06f};

/// A stretch of trailing edge that moves.
struct Flap {
    // Becomes the node's name, and AddHinged picks the hinge axis by whether it begins with
    // "rudder".
    std::string name;
    // Distances out along the wing from its root.
    float from, to;
};

ModelNode SkinNode(std::string name, Solid solid = {}) {
    return {.name = std::move(name), .solid = std::move(solid), .material = std::string(kSkinMaterial)};
}

/// Builds the skin of a plane, in full for the near model and roughly for the far one.
class Builder {
public:
    /// `tailSteps` sections round the tips of the tail near.
    Builder(const PlaneDesign& design, bool near, int tailSteps = 1)
        : design(design), near(near), tailSteps(tailSteps), node(SkinNode(near ? "near" : "far")) {}

    // Moves the node out at the end, so a Builder serves for one call.
    ModelNode Build() {
        AddBody(design.fuselage);
        for (const Body& body : design.bodies) {
            // The far model leaves out short bodies, up to a length of 3, unless `rides` is set.
            if (near || body.rides || body.loft.Length() > 3) AddBody(body);
        }
        for (const bool left : {false, true}) AddSide(left);
        for (const Propeller& propeller : design.propellers) {
            // Many engines make the spinners small: fewer sides near, and none far.
            const bool many = design.propellers.size() > 2;
            if (near) node.solid.Add(Spinner(propeller, many ? 8 : 10));
            if (!near && !many && !design.fuselage.radial) node.solid.Add(Spinner(propeller, 4));
        }
        if (near) {
            for (const Turret& turret : design.turrets) node.solid.Add(GunTurret(turret));
            node.solid.Add(SmallFittings(design));
        }
        return std::move(node);
    }

private:
    using SideSkin = std::function<Skin(bool upper)>;

    void AddSide(bool left) {
        const Mat4 side = left ? MirrorX() : Mat4(1);
        const std::string prefix = left ? "l_" : "r_";
        const Wing &wing = design.wing.wing, &tail = design.tail.wing;
        const float reach = wing.Reach(), mark = design.source["wing"]["mark"].As(0.7f);
        // A hinge is straight, so a flap cannot cross the wing's kink.
        const float fuselageSide = design.fuselage.loft.HalfWidth(-design.OnWing(0, 2).z) + 0.1f;
        // The flap starts at the kink, but not inside the fuselage nor beyond 40% of the reach.
        // With a reach of 5 and the fuselage side at 0.6, a kink at 1.2 gives a flap from 1.2 to
        // 2.6 and an aileron from 2.6 to 4.5; a kink at 3 is pulled back to 2.
        const float flapRoot = Clamp(wing.Kink(), fuselageSide, reach * 0.4f);
        AddWing(wing, side * Placement(design.wing.root), [&](bool upper) { return WingSkin(wing, mark, left, upper); },
                {{prefix + "flap", flapRoot, reach * 0.52f}, {prefix + "aileron", reach * 0.52f, reach * 0.9f}});
        if (tail) {
            // Where the fins stand off the centre line, the elevator stops at 88% of the reach
            // instead of running to the tip.
            AddWing(tail, side * Placement(design.tail.root), [&](bool upper) { return TailSkin(tail, upper); },
                    {{prefix + "elevator", tail.Reach() * 0.1f, tail.Reach() * (design.fin.root.x > 0 ? 0.88f : 1)}});
        }
        // A fin on the centre line is built once, in the right-hand pass. Fins off the centre are
        // built in both, as rudder_1 on the right and rudder_2 on the left.
        if (!design.fin.wing || (left && design.fin.root.x == 0)) return;

        // Stood up, a fin's upper side faces left.
        const Mat4 upright = side * Placement(design.fin.root, Euler(0, 0, 90));
        const Wing &fin = design.fin.wing, &ventral = design.ventralFin.wing;
        // Mirroring swaps the sides, so on the left the upper side faces right. `upper != left` is
        // therefore true exactly for the side that faces left.
        AddWing(fin, upright, [&](bool upper) { return FinSkin(fin, upper != left); },
                {{left ? "rudder_2" : "rudder_1", 0, fin.HingeReach()}});
        // Mirrored before it is stood up, the wing reaches down instead of up.
        if (ventral) AddWing(ventral, upright * MirrorX(), [&](bool) { return TailSkin(ventral, true); }, {});
    }

    // Adds one wing, tail or fin in its own space and then places it. In wing.Point a `round` of 0
    // is the leading edge, 1 the hinge line and 2 the trailing edge, with negative values on the
    // underside. Flaps must come in order from the root outwards without overlapping.
    void AddWing(const Wing& wing, const Mat4& placement, const SideSkin& skin, std::vector<Flap> flaps) {
        if (!near) flaps.clear();
        // Compares addresses, so the caller has to pass the design's own wing and not a copy.
        const bool main = &wing == &design.wing.wing;
        std::vector<float> stations = wing.Stations(near ? (main ? 4 : tailSteps) : 1);
        if (near) {
            std::ranges::copy(skin(true).stations, std::back_inserter(stations));
            if (main) stations.push_back(wing.Reach() * 0.2f);
        }
        // Puts a section at both ends of each flap, so that the fixed and the moving panels share
        // their edges.
        for (const Flap& flap : flaps) stations.insert(stations.end(), {flap.from, flap.to});

        const auto panel = [&](float from, float to, std::vector<float> rounds) {
            const std::vector<float> outs = Between(stations, from, to, 0.002f);
            const auto surface = [&](float out, float round) { return wing.Point(out, round); };
            Solid solid;
            solid.AddSheet(outs, rounds, surface, skin(true).dress);
            // Reversed and negated, the underside carries on round the section where the upper
            // side ended: {1, 2} is followed by {-2, -1}. This keeps the faces of both sheets
            // turned outwards.
            std::ranges::reverse(rounds);
            for (float& round : rounds) round = -round;
            solid.AddSheet(outs, rounds, surface, skin(false).dress);
            return solid;
        };
        if (!near)
            return node.solid.Add(
                panel(0, wing.Reach(), main ? std::vector{0.0f, 0.6f, 2.0f} : std::vector{0.0f, 2.0f}), placement);

        // The main wing's aerofoil shows from the chase camera; the tail's thin one needs fewer rows.
        Solid fixed = panel(0, wing.Reach(),
                            main ? std::vector{0.0f, 0.2f, 0.45f, 0.72f, 1.0f} : std::vector{0.0f, 0.25f, 0.6f, 1.0f});
        // How far out the strip behind the hinge is finished. With a reach of 5 and flaps at 1.2
        // to 2.6 and 2.6 to 4.5, fixed panels fill 0 to 1.2 and 4.5 to 5, and none is needed
        // between the two flaps.
        float done = 0;
        for (const Flap& flap : flaps) {
            if (flap.from > done) fixed.Add(panel(done, flap.from, {1, 2}));
            const std::vector<float> outs = Between(stations, flap.from, flap.to, 0.002f);
            Solid moving = panel(flap.from, flap.to, {0.98f, 2});  // tucked under, so that no crack shows
            moving.Add(HingeGap(wing, outs, false));
            fixed.Add(HingeGap(wing, outs, true));
            AddHinged(flap, wing, moving, placement);
            done = flap.to;
        }
        if (done < wing.Reach()) fixed.Add(panel(done, wing.Reach(), {1, 2}));
        node.solid.Add(fixed, placement);
    }

    /// The faces that close a wing and its control surface along the hinge, seen from aft for the wing and from
    /// ahead for the surface.
    static Solid HingeGap(const Wing& wing, const std::vector<float>& outs, bool facingAft) {
        const Vertex look = Bare({0.2f, 0.2f, 0.2f});
        const auto inside = [&](float out, float round) {
            // Pulled in by 6% of the thickness, so the closing faces lie just under the skin and
            // do not poke through it.
            return Lerp(wing.Point(out, round), wing.Point(out, -round), 0.06f);
        };
        Solid gap;
        const auto add = [&](std::vector<Vec3> corners) {
            const Vec3 area = Cross(corners[1] - corners[0], corners[2] - corners[0]);
            // The corners may come in either order, as the sign of the normal's z settles it: the
            // nose points along positive z, so a face seen from aft needs a negative one.
            if ((area.z < 0) != facingAft) std::ranges::reverse(corners);
            gap.AddFace(corners, look);
        };
        for (size_t i = 1; i < outs.size(); ++i) {
            const float a = outs[i - 1], b = outs[i];
            add({inside(a, 1), inside(b, 1), inside(b, -1), inside(a, -1)});
        }
        // The ends show from either side.
        for (const float end : {outs.front(), outs.back()}) {
            gap.AddTwoSidedFace({inside(end, 1), wing.Point(end, 1.9f), inside(end, -1)}, look);
        }
        return gap;
    }

    /// Rudders turn about y. The others turn about z, which points left so that a positive angle lowers them.
    void AddHinged(const Flap& flap, const Wing& wing, const Solid& moving, const Mat4& placement) {
        const auto hinge = [&](float out) {
            return TransformPoint(placement, (wing.Point(out, 1) + wing.Point(out, -1)) / 2.0f);
        };
        // Both points lie midway between the upper and lower skin on the hinge line, already in
        // the plane's space.
        const Vec3 inner = hinge(flap.from), outer = hinge(Lerp(flap.from, flap.to, 0.9f));
        ModelNode part = SkinNode(flap.name);
        part.position = (inner + outer) / 2.0f;
        // Picks the direction towards smaller x on both sides. A right flap from x = 1.2 to 2.5
        // takes inner - outer, and a left one from -1.2 to -2.5 takes outer - inner.
        if (!flap.name.starts_with("rudder"))
            part.rotation = LookRotation(outer.x < inner.x ? outer - inner : inner - outer);
        // Undoes the part's own place, so that the node at rest puts the surface back exactly
        // where the wing has it.
        part.solid.Add(moving, glm::inverse(Placement(part.position, part.rotation)) * placement);
        node.children.push_back(std::move(part));
    }

    void AddBody(const Body& body) {
        Solid solid;
        for (const bool left : {false, true}) {
            // Mirrors about the body's own middle and not the plane's. For a nose at x = 2, a
            // point at 2.5 goes to -2.5 and then to 1.5.
            solid.Add(HalfBody(body, left), left ? Placement(kRight * body.nose.x * 2.0f) * MirrorX() : Mat4(1));
        }
        // A body off the centre line is described once and added as a pair.
        if (body.nose.x > 0) return node.solid.AddPair(solid);
        node.solid.Add(solid);
    }

    Solid HalfBody(const Body& body, bool left) const {
        const float length = body.loft.Length();
        const Skin skin = BodySkin(body, left);
        // The fuselage carries the silhouette and the markings; nacelles, booms and pods make do with fewer sides.
        const bool main = &body == &design.fuselage;
        // The longest stretch between sections, raised to at least 1 below. A fuselage 12 long
        // gets 1.5 near, while the far model sets no limit.
        const float longest = !near ? kInfinity : main ? length / 8 : body.marked > 0 ? length / 5 : kInfinity;
        std::vector<float> stations = body.loft.Stations(std::max(longest, 1.0f));
        if (near) std::ranges::copy(skin.stations, std::back_inserter(stations));
        const int steps = !near ? (main ? 3 : 2) : body.marked > 0 ? (main ? (length > 14 ? 7 : 8) : 6) : 4;
        // A `round` of -1 is the bottom, 0 the side and 1 the top. Bodies that ride on another
        // have only the upper half, and for the same reason get no closed ends.
        const std::vector<float> rounds = body.rides ? Steps(0, 1, near ? 4 : 1) : Steps(-1, 1, steps);
        const float gap = near ? 0.01f : length * 0.14f;
        const auto surface = [&](float aft, float round) { return body.Point(aft, round); };

        Solid solid;
        // Glass covers the body from its nose back to `glazed`, and skin the rest. Either sheet is
        // left out when it would have no length.
        if (body.glazed > 0) solid.AddSheet(Between(stations, 0, body.glazed, gap), rounds, surface, GlassSkin(body));
        if (body.glazed < length)
            solid.AddSheet(Between(stations, body.glazed, length, gap), rounds, surface, skin.dress);
        if (!body.rides) {
            AddOpening(solid, body, 0, rounds);
            AddOpening(solid, body, length, rounds);
        }
        return solid;
    }

    /// Closes a blunt end with an engine's face, or with the dark of an intake or a jet pipe.
    void AddOpening(Solid& solid, const Body& body, float aft, const std::vector<float>& rounds) const {
        // An end this narrow is a point, with nothing to close.
        if (body.loft.HalfWidth(aft) < 0.02f) return;
        const bool front = aft == 0;
        const Vec3 center = body.nose + Vec3(0, body.loft.Middle(aft), -aft);
        const auto surface = [&](float u, float round) {
            // The front sheet runs from the centre to the rim and the rear one from the rim to the
            // centre, which turns each of them outwards.
            const float out = front ? u : 1 - u;
            return center + (body.Point(aft, round) - center) * out;
        };
        solid.AddSheet(std::array{0.0f, 1.0f}, rounds, surface, [&](Vertex& vertex, float out, float round) {
            // The engine's face is looked up on a unit disc: the rim at the side is (1, 0), and at
            // the top (0, 1).
            const Vertex look =
                front && body.radial ? EngineFace(Vec2(Cos(round * 90), Sin(round * 90)) * out) : Bare(kShadowed);
            vertex.LookLike(look);
        });
    }

    const PlaneDesign& design;
    bool near;
    int tailSteps;
    ModelNode node;
};

/// Darkens the skin where it is hidden from the sky, by the skin alone.
void ShadeCorners(ModelNode& near) {
    ModelNode skin = near;
    // Propeller blur is not skin, so it must not cast shade on the nose.
    std::erase_if(skin.children, [](const ModelNode& part) { return part.material != kSkinMaterial; });
    const Occlusion occlusion(skin.Flattened());
    occlusion.Darken(near.solid, Mat4(1));
    for (ModelNode& part : near.children) {
        if (part.material == kSkinMaterial) occlusion.Darken(part.solid, Placement(part.position, part.rotation));
    }
}

/// Moves the glass into a node of its own, which lets the cockpit show through.
void SplitGlass(ModelNode& near) {
    Solid skin, glass;
    const std::vector<Vertex>& vertices = near.solid.vertices;
    for (size_t i = 0; i < near.solid.indices.size(); i += 3) {
        const std::array corners{near.solid.indices[i], near.solid.indices[i + 1], near.solid.indices[i + 2]};
        // Glass needs all three corners below the limit, so a triangle that reaches into the
        // painted skin stays with the skin.
        const bool glazed =
            std::ranges::all_of(corners, [&](std::uint32_t corner) { return vertices[corner].color.a < 0.25f; });
        Solid& into = glazed ? glass : skin;
        const auto first = static_cast<std::uint32_t>(into.vertices.size());
        // Each triangle takes its own three vertices, which spares a table of old and new indices
        // but shares none between neighbours.
        for (const std::uint32_t corner : corners) into.vertices.push_back(vertices[corner]);
        into.AddTriangle(first, first + 1, first + 2);
    }
    // Only now may the solid be replaced, as `vertices` referred into it during the loop.
    near.solid = std::move(skin);
    if (!glass.IsEmpty()) {
        near.children.push_back({.name = "glass", .solid = std::move(glass), .material = std::string(kGlassMaterial)});
    }
}

/// Each gunner's guns, which his turret turns and raises.
void AddTurrets(ModelNode& near, const PlaneDesign& design) {
    int number = 0;
    for (const Turret& turret : design.turrets) {
        // Nose mounts get no pivot and use up no number, so the turret names run on without gaps.
        if (turret.mount == eMount::nose) continue;
        GunMount mount = TurretGuns(turret);
        ModelNode guns = SkinNode("guns", std::move(mount.guns));
        guns.rotation = Euler(mount.elevation, 0, 0);
        // Two nodes keep the motions apart: the pivot turns, and the guns under it are raised.
        ModelNode& pivot = near.children.emplace_back(SkinNode(fmt::format("turret_{}", ++number)));
        pivot.position = mount.pivot;
        pivot.rotation = mount.turn;
        pivot.children.push_back(std::move(guns));
    }
}

void AddRotors(ModelNode& near, const PlaneDesign& design) {
    int number = 0;
    for (const Propeller& propeller : design.propellers) {
        const std::string material = "Aircraft/Blur";
        near.children.push_back(
            {fmt::format("rotor_{}", ++number), BlurredBlades(propeller), material, BladeCenter(propeller)});
        near.children.push_back(
            {fmt::format("disc_{}", number), BlurredDisc(propeller), material, BladeCenter(propeller)});
        // The disc shares its rotor's number and centre, and starts hidden.
        near.children.back().active = false;
    }
}

/// The far model, sooty and broken into its outer and inner wings, nose, tail and middle; or into quarters, if it
/// has no wing to break off.
ModelNode Wreck(const Solid& far, const PlaneDesign& design) {
    const float reach = design.wing.wing.Reach(), inner = reach * 0.3f, outer = reach * 0.65f;
    const float nose = design.OnWing(0, 0).z, tail = design.OnWing(0, 2).z - 1, middle = far.Extent().Center().z;
    // Pieces 0 and 1 are the right outer and inner wing, 2 and 3 the left ones, 4 the nose, 5 the
    // tail and 6 the middle. With a reach of 6 the cuts lie at 1.8 and 3.9, so a triangle centred
    // at x = -2.5 goes to piece 3.
    const auto pieceOf = [&](const Vec3& center, bool quarters) -> size_t {
        if (quarters) return (center.x > 0 ? 0 : 1) + (center.z > middle ? 0 : 2);
        const float out = std::abs(center.x);
        if (out > inner) return (center.x > 0 ? 0 : 2) + (out > outer ? 0 : 1);
        return center.z > nose ? 4 : center.z < tail ? 5 : 6;
    };
    std::array<Solid, 7> pieces;
    for (const bool quarters : {false, true}) {
        pieces = {};
        for (size_t i = 0; i < far.indices.size(); i += 3) {
            const Vertex &a = far.vertices[far.indices[i]], &b = far.vertices[far.indices[i + 1]],
                         &c = far.vertices[far.indices[i + 2]];
            Solid& piece = pieces[pieceOf((a.position + b.position + c.position) / 3.0f, quarters)];
            const auto first = static_cast<std::uint32_t>(piece.vertices.size());
            piece.vertices.insert(piece.vertices.end(), {a, b, c});
            piece.AddTriangle(first, first + 1, first + 2);
            // The same triangle turned over and dark, so that a broken piece shows an inside.
            piece.AddFace(std::array{a.position, c.position, b.position}, Bare(kShadowed));
        }
        // Fewer than four pieces sends the loop round again with quarters, whose result is kept
        // however many pieces it has.
        if (std::ranges::count_if(pieces, [](const Solid& piece) { return !piece.IsEmpty(); }) >= 4) break;
    }
    ModelNode wreck{.name = "wreck", .active = false};
    for (const Solid& piece : pieces) {
        if (piece.IsEmpty()) continue;
        ModelNode& part = wreck.children.emplace_back(SkinNode(fmt::format("piece_{}", wreck.children.size() + 1)));
        // Each piece is centred on its node, so it can turn about its own middle.
        part.solid.Add(piece, Placement(-piece.Extent().Center()));
        part.solid.Tint({0.6f, 0.56f, 0.52f});
        part.position = piece.Extent().Center() - design.Balance();
    }
    return wreck;
}

/// Leaves out the parts whose names begin with `except`.
size_t Triangles(const ModelNode& node, std::string_view except = {}) {
    size_t count = node.solid.indices.size() / 3;
    for (const ModelNode& part : node.children) {
        // `except` is not passed down, so it applies to direct children only. Hidden parts count
        // as well.
        if (except.empty() || !part.name.starts_with(except)) count += Triangles(part);
    }
    return count;
}

/// The near model without its retracting gear, with the tips of its tail as round as the budget allows.
ModelNode NearModel(const PlaneDesign& design, const Undercarriage& undercarriage) {
    for (int tailSteps = 3;; --tailSteps) {
        ModelNode near = Builder(design, true, tailSteps).Build();
        near.solid.Add(Cockpit(design));
        if (undercarriage.fixed) near.solid.Add(undercarriage.solid);
        AddTurrets(near, design);
        AddRotors(near, design);
        // Each try rebuilds the whole model with a plainer tail. The last one is returned even if
        // it is over the budget.
        if (tailSteps == 1 || Triangles(near) <= kNearBudget) return near;
    }
}

}  // namespace

Airframe::Airframe(const PlaneDesign& design) : root{.name = design.id} {
    const Undercarriage undercarriage(design);
    ModelNode near = NearModel(design, undercarriage), far = Builder(design, false).Build();
    ShadeCorners(near);
    SplitGlass(near);
    // What only the ground shows: the retracting gear, and the propellers standing still, which pictures show too.
    ModelNode gear = SkinNode("gear"), blades = SkinNode("gear_blades");
    if (!undercarriage.fixed) gear.solid.Add(undercarriage.solid);
    for (const Propeller& propeller : design.propellers) blades.solid.Add(StillBlades(propeller));
    // Runs after the shading, so these parts get one even tint in place of it.
    for (ModelNode* part : {&gear, &blades}) part->solid.Tint({0.8f, 0.8f, 0.8f});
    near.children.push_back(std::move(gear));
    if (!blades.solid.IsEmpty()) near.children.push_back(std::move(blades));

    ModelNode wreck = Wreck(far.solid, design);
    // Puts the plane's balance point at the root's origin, as Wreck does for its pieces.
    near.position = far.position = -design.Balance();
    far.active = false;
    // The order is fixed: Near() takes child 0 and FarTriangles() child 1.
    root.children = {std::move(near), std::move(far), std::move(wreck)};

    standPitch = undercarriage.pitch;
    Solid standing;
    // Balance point to the origin first, then the pitch, so the wheels swing about that point. If
    // the lowest then lies at y = -1.8, the plane stands 1.8 high.
    standing.Add(undercarriage.solid, Placement({}, Euler(standPitch, 0, 0)) * Placement(-design.Balance()));
    standHeight = -standing.Extent().min.y;
}

Solid Airframe::Still(bool withGear) const {
    ModelNode near = Near();
    std::erase_if(near.children, [&](const ModelNode& part) {
        // Drops the blur but keeps the still blades, as "gear" is compared in full and does not
        // match "gear_blades".
        return (part.material != kSkinMaterial && part.material != kGlassMaterial) ||
               (part.name == "gear" && !withGear);
    });
    return near.Flattened();
}

size_t Airframe::NearTriangles() const {
    // The prefix "gear" leaves out both the gear and "gear_blades".
    return Triangles(Near(), "gear");
}

size_t Airframe::FarTriangles() const {
    return Triangles(root.children[1]);
}

}  // namespace dovrask
