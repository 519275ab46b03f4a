/*
 * Turns a plane's description into placed parts, with the nose at the origin and defaults taken
 * from the shapes already placed. The constructor's order matters: surfaces come first because
 * markings, engines and wing pods are measured from the wing, and engines come before the canopy
 * and pods so that nacelles lead the list of bodies. Engines and the fuselage then supply the
 * propellers.
 */
#include "bake/planes/plane_design.h"

#include <utility>

namespace dovrask {
namespace {

// A share of the fuselage's length, like the places of the markings themselves.
constexpr float kLettersAhead = 0.21f;

/// A variant is its model's description, with the entries that it gives changed.
Data LoadDescription(const std::filesystem::path& file) {
    // The model is loaded first, through as many `like` steps as there are, each naming a file in
    // the same folder.
    Data own = Data::Load(file, file.string());
    if (!own.Find("like")) return own;
    Data merged = LoadDescription(file.parent_path() / (own["like"].text + ".yaml"));
    for (Data entry : own.items) {
        if (entry.IsMap() && merged[entry.key].IsMap()) {
            // Puts the model's items under the variant's entry and lays the changes over them, so
            // a wing that gives only a new span keeps the model's other values. This goes one
            // level deep: a list or a deeper map replaces the model's whole.
            const std::vector<Data> changes = std::exchange(entry.items, merged[entry.key].items);
            for (const Data& change : changes) entry.Set(change);
        }
        merged.Set(entry);
    }
    return merged;
}

// The description's own values win over those of its profile. `glazed` is in metres in a
// description but a share of the length in a profile: 0.25 on an 8 m body gives 2 m of glass.
Body ReadBody(const Data& description, const Data& library, const Vec3& nose = {}) {
    description.AllowOnly(
        {"shape", "size", "square", "glazed", "frames", "mark", "letters", "at", "x", "mount", "lift", "ahead"});
    const Data& profile = library["profiles"][description["shape"].text];
    const Loft loft(description, library);
    return {.loft = loft,
            .nose = nose + kUp * description["lift"].As(0.0f),
            .glazed = description["glazed"].As(profile["glazed"].As(0.0f) * loft.Length()),
            .frames = description["frames"].As(profile["frames"].As(3)),
            .marked = description["mark"].As(0.0f),
            .lettered = description["mark"].As(0.0f) - kLettersAhead,
            .radial = profile["radial"].As(false)};
}

}  // namespace

// For a canopy, `aft` counts from its own nose, which has a negative z, so subtracting that gives
// the station on the spine: 0.5 m along a canopy that starts at 2 m reads the spine at 2.5.
Vec3 Body::Point(float aft, float round) const {
    return nose + loft.Point(aft, round) + kUp * (rides ? rides->loft.Top(aft - nose.z) : 0);
}

PlaneDesign::PlaneDesign(const std::filesystem::path& file, const Data& library)
    : id(file.stem().string()), source(LoadDescription(file)), fuselage(ReadBody(source["fuselage"], library)) {
    source.AllowOnly({"like", "fuselage", "canopy", "wing", "tail", "fin", "engines", "propeller", "pods", "struts",
                      "turrets", "gear", "guns", "cannon", "racks", "loadouts", "figures"});
    PlaceSurfaces();
    PlaceMarkings();
    PlaceEngines(library);
    const Data& canopy = source["canopy"];
    // The pointer is to the design's own fuselage, not into `bodies`, so the list may grow, but a
    // copied design would still point at the old one.
    bodies.emplace_back(ReadBody(canopy, library, {0, 0, -canopy["at"].As(0.0f)})).rides = &fuselage;
    for (const Data& pod : source["pods"].items) PlacePod(pod, library);
    for (const Data& turret : source["turrets"].items) PlaceTurret(turret);
}

Vec3 PlaneDesign::OnWing(float x, float round) const {
    return (wing.root + wing.wing.Point(std::abs(x), round)) * Vec3(std::copysign(1.0f, x), 1, 1);
}

void PlaneDesign::PlaceSurfaces() {
    // Without `at`, a surface's trailing edge at the root is set against the end of the fuselage,
    // shifted by `overhang`. A tail of 1.2 m chord on a 9 m fuselage starts at 7.5 m and ends 0.3
    // m short.
    const auto place = [&](const Data& description, float reach, bool isMain, float level, float overhang) {
        if (description.IsNothing()) return Surface{};
        const Wing shape(description, reach, isMain);
        const float chord = shape.Cut(0).chord;
        const float aft = description["at"].As(fuselage.loft.Length() - chord + overhang);
        const float y = fuselage.loft.Height(aft + chord / 2, description["level"].As(level));
        return Surface{shape, {description["x"].As(0.0f), y + description["lift"].As(0.0f), -aft}};
    };
    const Data& upright = source["fin"];
    wing = place(source["wing"], source["wing"]["span"].As(0.0f) / 2, true, -0.68f, 0);
    tail = place(source["tail"], source["tail"]["span"].As(0.0f) / 2, false, 0.3f, -0.3f);
    fin = place(upright, upright["height"].As(0.0f), false, 0, 0.25f);
    fin.wing.HingeUpright();
    // A fin off the centre line stands on the tail if that reaches it, with 0.3 m to spare, and
    // lies behind the wing; otherwise on the wing. Half its chord is added to z because a root
    // marks the leading edge, which centres the fin on the chosen point.
    if (fin.root.x > 0) {
        const Surface& carrier = tail.wing.Reach() + 0.3f > fin.root.x && tail.root.z < wing.root.z ? tail : wing;
        const Wing::Section section = carrier.wing.Cut(fin.root.x);
        fin.root.y = carrier.root.y + section.height;
        fin.root.z = carrier.root.z - section.At(0.55f) + fin.wing.Cut(0).chord / 2;
    }
    // Made last, since it takes over the fin's final root.
    if (upright.Find("below")) ventralFin = {Wing(upright, upright["below"].As(0.0f), false), fin.root};
}

void PlaneDesign::PlaceMarkings() {
    fuselage.marked = source["fuselage"]["mark"].As(0.68f);
    fuselage.lettered = fuselage.marked - kLettersAhead;
    // A thin fuselage may want both where it is deepest, whatever stands beside it.
    if (const Data* letters = source["fuselage"].Find("letters")) {
        fuselage.lettered = letters->As(0.0f);
        return;
    }

    // The wing's root, and nacelles beside the fuselage, would cut through the number, so both markings move aft of
    // them if there is room. A parasol wing and its engines ride above it.
    float behind = -OnWing(0, 2).z;
    const Data& engines = source["engines"];
    const bool nacelles = !engines.IsNothing() && engines["mark"].IsNothing();
    if (nacelles) {
        const float length = engines["size"].As<Vec3>().z, ahead = engines["ahead"].As(0.0f);
        for (const float x : engines["x"].As<std::vector<float>>())
            behind = std::max(behind, -OnWing(x, 0).z - ahead + length);
    }
    const float length = fuselage.loft.Length();
    // All shares of the length. With a length of 9, an obstacle ending at 4.5 and a half depth of
    // 0.6, `clear` is 0.55: the number moves there from 0.47, and the marking stays at 0.68, as it
    // needs only 0.66. An obstacle ending at 6 would push the marking past 0.8, so nothing moves.
    const float half = fuselage.loft.HalfDepth(behind) / length, clear = behind / length + half * 0.75f;
    const bool parasol = source["wing"]["lift"].As(0.0f) > 0;
    const bool inTheWay = !parasol && clear > fuselage.lettered;
    if (fuselage.marked == 0 || !inTheWay || clear + 1.7f * half > 0.8f) return;
    fuselage.lettered = clear;
    fuselage.marked = std::max(fuselage.marked, clear + 1.7f * half);
}

void PlaneDesign::PlaceEngines(const Data& library) {
    const Data& engines = source["engines"];
    for (const float x : engines["x"].As<std::vector<float>>()) {
        const Vec3 nose = OnWing(x, 0) + kForward * engines["ahead"].As(0.0f);
        AddPropeller(bodies.emplace_back(ReadBody(engines, library, nose)), false);
    }
    const eMount mount = source["propeller"]["mount"].As(engines.IsNothing() ? eMount::nose : eMount::wing);
    // The nose comes before the tail, because SmallFittings looks at the first propeller to tell
    // whether the plane is pulled.
    if (mount == eMount::nose || mount == eMount::both) AddPropeller(fuselage, false);
    if (mount == eMount::tail || mount == eMount::both) AddPropeller(fuselage, true);
}

void PlaneDesign::AddPropeller(const Body& engine, bool pushes) {
    const Data& description = source["propeller"];
    if (description.IsNothing()) return;
    description.AllowOnly({"diameter", "blades", "spinner", "mount"});
    const float aft = pushes ? engine.loft.Length() : 0, width = engine.loft.HalfWidth(aft);
    // The default spinner follows the engine's width at that end: small before the open front of a
    // radial, and slightly wider than the cowl otherwise.
    const Vec2 spinner = engine.radial ? Vec2(0.36f, 0.8f) * width : Vec2(1.04f, 2.0f) * width;
    Propeller propeller{engine.nose + Vec3(0, engine.loft.Middle(aft), -aft), description["diameter"].As(3.0f) / 2,
                        description["blades"].As(3), description["spinner"].As(spinner), pushes};
    propellers.push_back(propeller);
    propeller.hub.x = -propeller.hub.x;
    // Adds the twin of a propeller on the right; one on the centre line fails this test and is
    // added once.
    if (propeller.hub.x < 0) propellers.push_back(propeller);
}

void PlaneDesign::PlacePod(const Data& pod, const Data& library) {
    // `at` counts from the plane's nose, except for a wing pod, where it counts from the leading
    // edge. The fuselage's height is read a third of the way along the pod.
    const float x = pod["x"].As(0.0f), aft = pod["at"].As(0.0f), middle = aft + pod["size"].As<Vec3>().z / 3;
    Vec3 nose{x, 0, -aft};
    switch (pod["mount"].As(eMount::axis)) {
        case eMount::back: nose.y = fuselage.loft.Top(middle); break;
        case eMount::belly: nose.y = fuselage.loft.Bottom(middle); break;
        case eMount::wing: {
            // Low enough for its tail not to break through the top of the wing.
            const Loft shape(pod, library);
            nose = {x, OnWing(x, -0.7f).y - shape.Top(shape.Length()) * 0.6f, OnWing(x, 0).z - aft};
            break;
        }
        default: break;
    }
    bodies.emplace_back(ReadBody(pod, library, nose)).trimmed = false;
}

void PlaneDesign::PlaceTurret(const Data& turret) {
    turret.AllowOnly({"mount", "at", "radius", "lift"});
    const eMount mount = turret["mount"].As(eMount::back);
    const float aft = turret["at"].As(mount == eMount::tail ? fuselage.loft.Length() : 0.5f);
    const float level = mount == eMount::tail ? 0 : mount == eMount::belly ? -0.92f : 0.92f;
    // Measured from straight up, through aft, towards straight down, so a belly gunner at 160
    // covers the sky below and a little behind.
    const int tilt = mount == eMount::tail ? 90 : mount == eMount::belly ? 160 : mount == eMount::pit ? 50 : 20;
    turrets.push_back(
        {mount, OnFuselage(aft, level) + kUp * turret["lift"].As(0.0f), turret["radius"].As(0.55f), tilt});
}

}  // namespace dovrask
