/*
 * Builds the small solids of a plane from a finished PlaneDesign, with x to the right, y up and z
 * forward, so distances aft become negative z. Still blades and spinners are placed at the hub,
 * while the blurred blades and disc stay about the origin. GunTurret makes the shell that keeps
 * still and TurretGuns the guns that turn in it. Paired parts are often built on the right and
 * mirrored with AddPair, so what goes into such a solid must not already hold both sides.
 * SmallFittings and Undercarriage take bodies[0] as the first nacelle when the design has engines.
 */
#include "bake/planes/fittings.h"

#include "bake/planes/skin.h"
#include "bake/shapes/primitives.h"

namespace dovrask {
namespace {

constexpr Color kBlade{0.1f, 0.1f, 0.11f}, kBladeTip{0.95f, 0.75f, 0.15f};
// Turning blades catch the light across the whole disc: a faint grey veil, not a shadow.
constexpr Color kSmear{0.34f, 0.34f, 0.35f};
constexpr Color kGunMetal{0.13f, 0.13f, 0.14f}, kRubber{0.1f, 0.1f, 0.1f}, kSteel{0.62f, 0.63f, 0.65f};
constexpr Color kPortLight{1.5f, 0.15f, 0.1f}, kStarboardLight{0.15f, 1.3f, 0.5f};
constexpr Color kBurntSteel{0.26f, 0.17f, 0.12f};
constexpr Color kCockpit{0.13f, 0.14f, 0.12f}, kLeather{0.3f, 0.2f, 0.12f}, kFlyingJacket{0.24f, 0.2f, 0.13f};

// In degrees, evenly spaced from a start of 20, so three blades stand at 20, 140 and 260. The
// smears and the streaks of the disc both measure this from +x and therefore coincide; a still
// blade is turned by it from straight up.
float BladeAngle(const Propeller& propeller, int blade) {
    return 20 + 360 * static_cast<float>(blade) / static_cast<float>(propeller.blades);
}

/// A flat sector about the z axis. The blur's shader draws both of its sides.
Solid Fan(std::span<const float> radii, std::span<const float> angles, const Solid::Dress& dress) {
    Solid fan;
    fan.AddSheet(
        radii, angles, [](float r, float angle) { return Vec3(Cos(angle), Sin(angle), 0) * r; }, dress);
    return fan;
}

// The hub is two rods from the centre, each reaching a third of the radius to its side.
Solid Wheel(const Vec3& center, float radius, int sides) {
    Solid wheel;
    wheel.Add(Tyre(radius, radius * 0.6f, sides, Bare(kRubber)), Placement(center));
    const Vec3 axle = kRight * radius * 0.33f;
    wheel.Add(Rod(center, center + axle, radius * 0.48f, 8, Bare(kSteel)));
    wheel.Add(Rod(center, center - axle, radius * 0.48f, 8, Bare(kSteel)));
    return wheel;
}

/// A teardrop fairing over a fixed wheel.
Solid Spat(const Vec3& center, float radius) {
    // Pairs of radius and distance along the axis, in wheel radii. The quarter turn about x lays
    // the axis forward, so the tail reaches 2.6 radii aft and the blunt nose 1.4 ahead. Raised by
    // 0.35 of a radius, the fairing ends about 0.6 below the axle, and the bottom of the tyre
    // stays in sight.
    const std::array outline{Vec2(0, -2.6f),    Vec2(0.6f, -1.4f), Vec2(1, 0),
                             Vec2(0.85f, 0.8f), Vec2(0.5f, 1.25f), Vec2(0, 1.4f)};
    Solid spat;
    spat.Add(Lathe(outline, 8, UpperPaint()),
             Placement(center + kUp * radius * 0.35f, Euler(90, 0, 0), Vec3(0.55f, 1, 0.95f) * radius));
    return spat;
}

// Adds a row of stubs to one flank of an engine; `side` is 1 for the flank away from the centre
// line and -1 for the near one. The skin point is reflected about the engine's own middle and sunk
// 3 cm: with the nose at x = 2.5 and the skin at 3.1, the stub starts at 3.07 or at 1.93.
void AddExhausts(Solid& right, const Body& engine, float side, int stubs) {
    const float depth = engine.loft.HalfDepth(1);
    for (const float aft : Steps(0.9f * depth, 2.6f * depth, stubs - 1)) {
        Vec3 port = engine.Point(aft, 0.3f);
        port.x = engine.nose.x + (port.x - engine.nose.x - 0.03f) * side;
        right.Add(Rod(port, port + Vec3(0.11f * side, 0, -0.18f), 0.05f, 4, Bare(kBurntSteel)));
    }
}

}  // namespace

// A third of the spinner's length out from the hub, on the side that the spinner points to: ahead
// for a tractor, behind for a pusher.
Vec3 BladeCenter(const Propeller& propeller) {
    return propeller.hub + kForward * propeller.spinner.y * (propeller.pushes ? -0.35f : 0.35f);
}

// Turns an outline of radius against length about its axis, starting 15 cm inside the engine so
// that no gap shows at the joint. Fewer sides also mean fewer rings: up to six sides leave a plain
// cone, and more give a rounded nose, where t = 0.6 has about 0.73 of the radius at 0.6 of the
// length. The last ring must be 1, which closes the tip at radius zero.
Solid Spinner(const Propeller& propeller, int sides) {
    std::vector<Vec2> outline{{0, -0.15f}, {propeller.spinner.x, -0.15f}};
    const std::vector<float> rings = sides > 8   ? std::vector{0.0f, 0.45f, 0.8f, 1.0f}
                                     : sides > 6 ? std::vector{0.0f, 0.6f, 1.0f}
                                                 : std::vector{1.0f};
    for (const float t : rings) {
        outline.push_back(propeller.spinner * Vec2(std::pow(1 - t * t, 0.7f), t));
    }
    Solid spinner;
    spinner.Add(Lathe(outline, sides, TrimPaint()), Placement(propeller.hub, Euler(propeller.pushes ? -90 : 90, 0, 0)));
    return spinner;
}

// Shapes one blade standing straight up in units of the propeller's radius, then copies it round
// the hub. The four steps about the section make a flat diamond. It is twisted from 50 degrees at
// the root to 15 at the tip, because the outer part of a blade moves faster and needs less pitch.
Solid StillBlades(const Propeller& propeller) {
    const Curve width({{0.05f, 0.025f}, {0.2f, 0.035f}, {0.5f, 0.085f}, {0.88f, 0.06f}, {1, 0.012f}});
    const auto surface = [&](float angle, float out) {
        const Vec3 section{Cos(angle) * width.Evaluate(out), 0, -Sin(angle) * 0.02f * (1.1f - out)};
        return (Euler(0, Lerp(50.0f, 15.0f, out), 0) * section + kUp * out) * propeller.radius;
    };
    Solid blade, blades;
    // Two sheets meet at 0.9 of the radius, each with its own vertices there. One sheet would
    // blend the dark blade into the bright tip instead of changing colour at a line.
    for (const bool tip : {false, true}) {
        const Vertex look = Bare(tip ? kBladeTip : kBlade);
        blade.AddSheet(Steps(0, 360, 4), tip ? std::vector{0.9f, 0.96f, 1.0f} : std::vector{0.05f, 0.2f, 0.5f, 0.9f},
                       surface, [&](Vertex& v, float, float) { v.LookLike(look); });
    }
    for (int i = 0; i < propeller.blades; ++i) {
        blades.Add(blade, Placement(BladeCenter(propeller), Euler(0, 0, BladeAngle(propeller, i))));
    }
    return blades;
}

Solid BlurredBlades(const Propeller& propeller) {
    const float radius = propeller.radius;
    const Solid smear = Fan(std::array{0.1f * radius, radius}, std::array{-32.0f, 0.0f, 12.0f},
                            [&](Vertex& vertex, float r, float angle) {
                                // The exact comparison holds because the middle angle is the
                                // literal 0 in the array above.
                                vertex.color = kBlade.WithAlpha(angle == 0 ? 0.22f - 0.14f * r / radius : 0);
                            });
    Solid blades;
    for (int i = 0; i < propeller.blades; ++i) blades.Add(smear, Placement({}, Euler(0, 0, BladeAngle(propeller, i))));
    return blades;
}

Solid BlurredDisc(const Propeller& propeller) {
    // Densest where the blades are broadest, fading out at their tips with no edge, and a little denser along each
    // blade, so that it still reads as a propeller where the blades themselves do not turn.
    const float radius = propeller.radius;
    const Curve density({{0, 0.14f}, {0.6f, 0.22f}, {1, 0}});
    // Enough steps to sample the streaks, which repeat once for each blade: two blades get 12
    // steps round the circle, three also 12, and four get 16.
    const int blades = propeller.blades, around = blades * (blades < 3 ? 6 : 4);
    // The inner ring lies within the spinner, so no hole shows round it. The middle ring sits
    // right at the peak of the density curve; without a ring there, the blend between vertices
    // would miss the peak.
    return Fan(std::array{propeller.spinner.x * 0.8f, 0.6f * radius, radius}, Steps(0, 360, around),
               [&](Vertex& vertex, float r, float angle) {
                   // Swings between 1 on a blade and 0.6 halfway between two.
                   const float streak =
                       0.8f + 0.2f * Cos(static_cast<float>(blades) * (angle - BladeAngle(propeller, 0)));
                   vertex.color = kSmear.WithAlpha(density.Evaluate(r / radius) * streak);
               });
}

// Works about the turret's own origin and moves the result into place at the end, so that AddPair
// mirrors the nose guns about the turret itself. The figure in an open pit has a fixed size and
// ignores the turret's radius.
Solid GunTurret(const Turret& turret) {
    const bool open = turret.mount == eMount::pit;
    Solid solid;
    if (open) {
        // The gunner stands in his pit ahead of his guns, facing aft.
        solid.Add(Box({0.36f, 0.3f, 0.22f}, Bare(kFlyingJacket), {0.8f, 0.8f}), Placement({0, -0.2f, 0.24f}));
        solid.Add(Dome(0.11f, 0.13f, 5, Bare(kLeather)), Placement({0, 0.12f, 0.24f}));
    } else {
        Solid dome = Dome(turret.radius, turret.radius, 8, UpperPaint());
        Glaze(dome, turret.radius);
        // The dome is made facing up, then turned to face down under the belly or aft at the tail.
        // The collar gets the opposite direction, so it runs into the body: half a metre as a
        // rule, but five radii forward from a tail turret, which is 2.75 m for a radius of 0.55.
        const float pitch = turret.mount == eMount::belly ? 180 : turret.mount == eMount::tail ? -90 : 0;
        solid.Add(dome, Placement({}, Euler(pitch, 0, 0)));
        const float fairing = turret.mount == eMount::tail ? 5 * turret.radius : 0.5f;
        const std::array collar{Vec2(turret.radius, 0), Vec2(turret.radius * 0.85f, fairing)};
        solid.Add(Lathe(collar, 8, UpperPaint()), Placement({}, Euler(pitch + 180, 0, 0)));
    }
    // A nose gun does not turn, so it stays part of the turret.
    if (turret.mount == eMount::nose) {
        const Vec3 breech{0.12f, turret.radius * 0.45f, 0};
        solid.AddPair(Rod(breech, breech + kForward * (turret.radius + 0.8f), 0.035f, 4, Bare(kGunMetal)));
    }
    Solid placed;
    placed.Add(solid, Placement(turret.position));
    return placed;
}

// The turned frame has the gunner's up as its y axis and, as z, the aft direction with its part
// along that axis taken away. What remains has the length of the tilt's cosine: 0.94 at 20 or 160
// degrees, but nothing at 90, where LookRotation would have no direction to use and down takes its
// place.
Quat TurretTurn(const Turret& turret) {
    const Vec3 up = Euler(static_cast<float>(turret.tilt), 180, 0) * kUp;
    // Aft along the sky that the gunner covers, or down for a tail gunner, who faces aft.
    const Vec3 aft = -kForward + up * Dot(kForward, up);
    return LookRotation(Length(aft) > 0.1f ? aft : kDown, up);
}

// Finds the rest direction in the turret's turned frame and reads the elevation from it. Both lie
// in the plane's middle plane, so one angle is enough. A back turret with a tilt of 20 has its z
// axis 20 degrees below aft and its guns rest about 7 above, which gives an elevation of about
// -27.
GunMount TurretGuns(const Turret& turret) {
    const bool open = turret.mount == eMount::pit;
    const Quat turn = TurretTurn(turret);
    const Vec3 up = turn * kUp;
    // At rest the guns point aft, a little raised, or a little lowered in a tail turret.
    const Vec3 rest = Normalized(kUp * (turret.mount == eMount::tail ? -0.18f : 0.12f) - kForward);
    const Vec3 local = glm::inverse(turn) * rest;
    GunMount mount{
        .pivot = turret.position + up * (open ? 0.15f : turret.radius * 0.45f),
        .turn = turn,
        .elevation = -Degrees(std::atan2(local.y, local.z)),
    };
    const float length = open ? 1.0f : turret.radius + 0.8f;
    mount.aim = rest;
    mount.muzzle = mount.pivot + rest * length;
    // Left along +z and unturned, as GunMount describes. `muzzle` lies midway between the two
    // barrels.
    mount.guns.AddPair(Rod({0.12f, 0, -0.1f}, {0.12f, 0, length}, 0.035f, 4, Bare(kGunMetal)));
    return mount;
}

// Sizes the pilot from the glass over his seat, at 45% of its length. Bodies that do not ride on
// another, or have no glass, are passed over.
Solid Cockpit(const PlaneDesign& design) {
    Solid solid;
    for (const Body& canopy : design.bodies) {
        if (!canopy.rides || canopy.glazed <= 0) continue;
        const float front = -canopy.nose.z, length = canopy.glazed;
        const float seat = front + length * 0.45f, floor = design.fuselage.loft.Top(seat);
        const float width = canopy.loft.HalfWidth(length * 0.45f) * 1.8f;
        // A dark floor over the spine, and the pilot's shoulders and head below the top of the glass.
        const float from = front + length * 0.05f, to = front + length * 0.95f, side = width / 2;
        solid.AddFace(std::array{Vec3(-side, floor, -from), Vec3(side, floor, -from), Vec3(side, floor, -to),
                                 Vec3(-side, floor, -to)},
                      Bare(kCockpit));
        const float top = floor + canopy.loft.Top(length * 0.45f);
        // With glass 0.6 m above the floor, the head is at 0.44 and the shoulders reach 0.29.
        // Under a very low canopy the lower limits keep the shoulders and the seat back from
        // shrinking to nothing or turning over.
        const Vec3 head{0, top - 0.16f, -seat};
        solid.Add(Dome(0.11f, 0.13f, 5, Bare(kLeather)), Placement(head + kDown * 0.05f));
        solid.Add(Box({0.36f, std::max(head.y - 0.15f - floor, 0.05f), 0.22f}, Bare(kFlyingJacket), {0.75f, 0.8f}),
                  Placement({0, floor, -seat}));
        const float back = -seat - 0.2f, rest = std::max(head.y, floor + 0.1f);
        solid.AddFace(std::array{Vec3(-0.2f, floor, back), Vec3(-0.2f, rest, back), Vec3(0.2f, rest, back),
                                 Vec3(0.2f, floor, back)},
                      Bare(kCockpit));
    }
    // A bulkhead behind a glazed nose.
    const Body& nose = design.fuselage;
    if (nose.glazed > 0) {
        const float aft = nose.glazed;
        const Vec3 center{0, nose.loft.Middle(aft), -aft};
        Solid half;
        // A half disc from the middle of the section to its outline, drawn in to 98% so that its
        // edge stays inside the skin, then mirrored for the other half.
        half.AddSheet(
            std::array{0.0f, 1.0f}, Steps(-1, 1, 3),
            [&](float out, float round) { return center + (nose.Point(aft, round) - center) * out * 0.98f; },
            [](Vertex& vertex, float, float) { vertex.LookLike(Bare(kCockpit)); });
        solid.Add(half);
        solid.Add(half, MirrorX());
    }
    return solid;
}

// An odd count puts one muzzle on the centre line first, and the rest follow in pairs, right
// before left: five make one and two pairs. With `x` the pairs go outward along the wing, 0.24 m
// apart. Without it they sit near the nose, cannon low and guns high, each further pair lower. A
// count of zero gives an empty list.
std::vector<Vec3> Muzzles(const PlaneDesign& design, const Data& battery) {
    battery.AllowOnly({"kind", "count", "x", "ammo", "caliber", "barrel"});
    const int count = battery["count"].As(0);
    const float barrel = battery["barrel"].As(battery.key == "cannon" ? 0.6f : 0.15f);
    const float nose = design.fuselage.loft.Length() * 0.07f;
    std::vector<Vec3> muzzles;
    if (count % 2 == 1) muzzles.push_back(design.OnFuselage(0, 0) + kForward * (barrel + 0.2f));
    for (int pair = 0; pair < count / 2; ++pair) {
        const auto step = static_cast<float>(pair);
        const Vec3 port = battery.Find("x")
                              ? design.OnWing(battery["x"].As(0.0f) + step * 0.24f, 0)
                              : design.fuselage.Point(nose, (battery.key == "cannon" ? -0.6f : 0.72f) - step * 0.28f);
        muzzles.push_back(port + kForward * barrel);
        muzzles.push_back(muzzles.back() * Vec3(-1, 1, 1));
    }
    return muzzles;
}

Solid SmallFittings(const PlaneDesign& design) {
    Solid solid, right;
    for (const std::string_view battery : {"guns", "cannon"}) {
        for (const Vec3& muzzle : Muzzles(design, design.source[battery])) {
            // The rod runs back from the muzzle into the body. With no `barrel` entry it is 0.9 m
            // long, of which a wing gun shows 0.15 and a cannon 0.6.
            const float length = design.source[battery]["barrel"].As(0.6f) + 0.3f;
            solid.Add(Rod(muzzle - kForward * length, muzzle, battery == "guns" ? 0.03f : 0.045f, 4, Bare(kGunMetal)));
        }
    }
    for (const Data& strut : design.source["struts"].items) {
        const auto ends = strut.As<std::array<Vec3, 2>>();
        // Struts are described with distances aft as positive, hence the change of sign in z.
        right.Add(Rod(ends[0] * Vec3(1, 1, -1), ends[1] * Vec3(1, 1, -1), 0.06f, 4, UpperPaint()));
    }

    const bool singleEngine = design.source["engines"].IsNothing();
    if (!design.propellers.empty() && !design.propellers[0].pushes) {
        const Body& engine = singleEngine ? design.fuselage : design.bodies[0];
        // The later mirroring supplies the left flank of a fuselage engine. For a nacelle it
        // supplies only the other nacelle, so both flanks are added here.
        if (!engine.radial) AddExhausts(right, engine, 1, singleEngine ? 5 : 2);
        if (!engine.radial && !singleEngine) AddExhausts(right, engine, -1, 2);
        const Vec3 foot = design.OnFuselage(design.fuselage.loft.Length() * (singleEngine ? 0.6f : 0.36f), 0.9f);
        solid.Add(Box({0.03f, 0.8f, 0.12f}, UpperPaint(), Vec2(0.4f), {0, -0.08f}), Placement(foot));
    }
    solid.AddPair(right);

    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 tip = design.OnWing(side * (design.wing.wing.Reach() - 0.05f), 0.3f);
        const Solid lamp = Box({0.09f, 0.07f, 0.16f}, Bare(side < 0 ? kPortLight : kStarboardLight), {0.6f, 0.5f});
        // Turns the lamp's top outward, to the left at the port tip and to the right at the
        // starboard one.
        solid.Add(lamp, Placement(tip + kUp * 0.02f, Euler(0, 0, -90 * side)));
    }
    return solid;
}

Undercarriage::Undercarriage(const PlaneDesign& design) : fixed(design.source["gear"]["fixed"].As(false)) {
    const Data& gear = design.source["gear"];
    gear.AllowOnly({"x", "fixed", "noseWheel"});
    const bool noseWheel = gear["noseWheel"].As(false), inNacelles = !design.source["engines"].IsNothing();
    const float length = std::max(design.fuselage.loft.Length(), -design.tail.root.z);
    const float radius = length * 0.036f;
    const float x = gear["x"].As(inNacelles ? design.bodies[0].nose.x : design.wing.wing.Reach() * 0.28f);

    // With a tail wheel the main wheels must stand ahead of the balance point, and with a nose
    // wheel behind it, or the plane would tip over. A leg too close to the fuselage starts from
    // its side instead, while the wheel keeps its x, so the leg slants.
    Vec3 top = design.OnWing(x, noseWheel ? -0.9f : -0.4f);
    if (x < design.fuselage.loft.HalfWidth(-top.z) + 0.35f) top = design.fuselage.Point(-top.z, -0.35f);
    // The lowest demand wins: room under the belly, a leg of at least three wheel radii, and
    // clearance for each propeller. A hub at height 0 with a radius of 1.6 needs the ground at
    // -1.7 or lower with a tail wheel.
    float ground = std::min(design.fuselage.loft.Bottom(length * 0.35f) - 0.55f, top.y - 3 * radius);
    for (const Propeller& propeller : design.propellers) {
        ground = std::min(ground, propeller.hub.y - propeller.radius - (noseWheel ? 0.3f : 0.1f));
    }

    const Vec3 axle{x, ground + radius, top.z + (noseWheel ? 0 : radius)};
    Solid leg = Wheel(axle, radius, 12);
    if (fixed) {
        leg.Add(Spat(axle, radius));
        leg.Add(
            Box({radius * 0.5f, top.y - axle.y + 0.1f, radius}, UpperPaint(), Vec2(1.5f), {top.x - x, top.z - axle.z}),
            Placement(axle));
    } else {
        // The leg and its door stand outboard of the wheel's middle, so that the leg passes beside
        // the tyre.
        const Vec3 beside = kRight * radius * 0.42f;
        leg.Add(Rod(top + beside + kUp * 0.05f, axle + beside, radius * 0.17f, 6, Bare(kSteel)));
        const Vec3 door = axle + beside * 1.5f + kUp * radius * 0.5f;
        leg.Add(
            Box({0.03f, top.y - door.y + 0.05f, radius * 1.3f}, LowerPaint(), {1, 0.7f}, {top.x - x, top.z - door.z}),
            Placement(door));
    }
    solid.AddPair(leg);

    const Vec3 mount = design.OnFuselage(design.fuselage.loft.Length() * (noseWheel ? 0.14f : 0.9f), -0.9f);
    const float small = radius * (noseWheel ? 0.8f : 0.45f);
    const Vec3 third{0, noseWheel ? ground + small : mount.y - small * 1.8f, mount.z - small / 2};
    solid.Add(Wheel(third, small, 8));
    solid.Add(Rod(mount, third, small * 0.25f, 5, Bare(kSteel)));
    // A tail wheel hangs from the fuselage above the main wheels' ground line, and this angle
    // lowers it there; negative is nose up. Its bottom 0.9 m above the line and 5 m behind the
    // axle gives about -10 degrees. A nose wheel is already on the line, so the pitch stays 0.
    if (!noseWheel) pitch = -Degrees(std::atan2(third.y - small - ground, axle.z - third.z));
}

}  // namespace dovrask
