#include "bake/planes/plane_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>

#include "bake/planes/fittings.h"

namespace dovrask {
namespace {

constexpr float kFlashAhead = 0.8f;  // of the gunner, in Aircraft/Gunner

std::string Yaml(const Vec3& v) {
    return fmt::format("[{:.2f}, {:.2f}, {:.2f}]", v.x, v.y, v.z);
}

std::string Yaml(const Data& data) {
    if (data.IsNothing()) return "~";
    if (data.IsText()) return data.text;
    std::vector<std::string> items;
    items.reserve(data.items.size());
    for (const Data& item : data.items) items.push_back(data.IsMap() ? item.key + ": " + Yaml(item) : Yaml(item));
    return fmt::format(fmt::runtime(data.IsMap() ? "{{{}}}" : "[{}]"), fmt::join(items, ", "));
}

/// The values that a plane hands to the shared template.
class Parameters {
public:
    explicit Parameters(const PlaneDesign& design) : design(design) {}

    template <class T>
    void Set(std::string_view name, const T& value) {
        text += fmt::format("  {}: {}\n", name, value);
    }

    void SetList(std::string_view name, const std::vector<std::string>& items) {
        if (!items.empty()) Set(name, fmt::format("[{}]", fmt::join(items, ", ")));
    }

    std::string Place(const Vec3& point) const { return Yaml(point - design.Balance()); }

    void SetPlaces(std::string_view name, const std::vector<Vec3>& points) {
        std::vector<std::string> places;
        places.reserve(points.size());
        for (const Vec3& point : points) places.push_back(Place(point));
        SetList(name, places);
    }

    std::string text;

private:
    const PlaneDesign& design;
};

/// Right and left in turn, from `x` outwards.
std::vector<Vec3> UnderWings(const PlaneDesign& design, float x, float step, int pairs, float drop) {
    std::vector<Vec3> places;
    for (int pair = 0; pair < pairs; ++pair) {
        for (const float side : {1.0f, -1.0f}) {
            places.push_back(design.OnWing(side * (x + step * static_cast<float>(pair)), -0.7f) + kDown * drop);
        }
    }
    return places;
}

void SetGuns(Parameters& with, const PlaneDesign& design) {
    for (const std::string battery : {"guns", "cannon"}) {
        if (design.source[battery].IsNothing()) continue;
        with.Set(battery, Yaml(design.source[battery]));
        with.SetPlaces(battery + "At", Muzzles(design, design.source[battery]));
    }
    // A gunner covers the half of the sky that his turret's up axis points to. His flash starts at the muzzles.
    std::vector<std::string> gunners;
    for (const Turret& turret : design.turrets) {
        if (turret.mount == eMount::nose) continue;
        const GunMount mount = TurretGuns(turret);
        const Vec3 flashAt = mount.muzzle - mount.aim * kFlashAhead;
        const float pitch = -Degrees(std::asin(mount.aim.y)), yaw = Degrees(std::atan2(mount.aim.x, mount.aim.z));
        const std::string guns = fmt::format("near/turret_{}", gunners.size() + 1);
        gunners.push_back(fmt::format("{{at: {}, rotation: [{:.1f}, {:.1f}], turret: {}, barrel: {}/guns}}",
                                      with.Place(flashAt), pitch, yaw, guns, guns));
    }
    with.SetList("gunners", gunners);
    if (!gunners.empty()) with.Set("backCannons", "[gunner*]");
}

/// What the bay carries without a loadout: the template's stick, for the autopilot and for token planes.
constexpr int kBombsOfItsOwn = 6;

/// Slot 0 holds a lone bomb, and a stick of n hangs from slots 1 to n: under the wings of a plane with `racks`, in
/// pairs along the bay of any other.
std::vector<Vec3> BombSlots(const PlaneDesign& design, const Vec3& belly, int most) {
    if (most <= 0) return {};
    const int pairs = (most + 1) / 2;
    const Data* racks = design.source.Find("racks");
    if (racks && !racks->IsNothing()) {
        std::vector<Vec3> slots = UnderWings(design, racks->As(0.0f), 0.55f, pairs, 0.22f);
        slots.insert(slots.begin(), belly);
        return slots;
    }
    // Closed in the fuselage, half way down, over the wing; the rows close up in a short one.
    const Loft& hull = design.fuselage.loft;
    const float middle = -design.Balance().z, row = std::min(0.9f, hull.Length() * 0.35f / static_cast<float>(pairs));
    const auto inside = [&](float aft, float side) {
        return Vec3{side * hull.HalfWidth(aft) * 0.35f, hull.Height(aft, -0.25f), -aft};
    };
    std::vector<Vec3> slots{inside(middle, 0)};
    for (int pair = 0; pair < pairs; ++pair) {
        const float aft = middle + (static_cast<float>(pair) - static_cast<float>(pairs - 1) / 2) * row;
        for (const float side : {1.0f, -1.0f}) slots.push_back(inside(aft, side));
    }
    return slots;
}

/// What bombs of a kind weigh together, in whole kilograms. Each nation's bombs go by the weight in their names: 100 to
/// 1000 lb for the Americans and the British, 100 to 1000 kg for the Soviets and the Germans, 70 to 1100 lb for the
/// Japanese. Torpedoes do not count.
int Kilograms(std::string_view nation, std::string_view kind, int bombs) {
    constexpr float kKilogramsAPound = 0.45359237f;
    const std::map<std::string_view, std::pair<std::array<int, 4>, float>> kWeights{
        {"us", {{100, 250, 500, 1000}, kKilogramsAPound}},
        {"en", {{100, 250, 500, 1000}, kKilogramsAPound}},
        {"rus", {{100, 250, 500, 1000}, 1}},
        {"ger", {{100, 250, 500, 1000}, 1}},
        {"jap", {{70, 139, 550, 1100}, kKilogramsAPound}}};
    constexpr std::array<std::string_view, 4> kKinds{"bombSmall", "bombMed", "bombBig", "bombHuge"};
    const auto size = std::find(kKinds.begin(), kKinds.end(), kind);
    if (size == kKinds.end()) return 0;
    const auto& [weights, unit] = kWeights.at(nation);
    return static_cast<int>(std::lround(static_cast<float>(bombs * weights[size - kKinds.begin()]) * unit));
}

/// A loadout is written [kind, bombs, rockets].
void SetStores(Parameters& with, const PlaneDesign& design) {
    const std::set<std::string_view> kKinds{"bombSmall", "bombMed", "bombBig", "bombHuge", "torpedo"};
    std::vector<std::string> loadouts;
    int rockets = 0, torpedoes = 0, kg = 0;
    for (const Data& loadout : design.source["loadouts"].items) {
        if (loadout.items.size() < 2 || !kKinds.contains(loadout.items[0].text)) {
            return loadout.Fail("expected [kind of bomb, bombs, rockets]");
        }
        const std::string& kind = loadout.items[0].text;
        const int bombs = loadout.items[1].As(0), carried = loadout.items.size() > 2 ? loadout.items[2].As(0) : 0;
        if (loadouts.empty()) with.Set("bombType", kind);
        loadouts.push_back(fmt::format("{{bombType: {}, bombs: {}, rockets: {}}}", kind, bombs, carried));
        rockets = std::max(rockets, carried);
        kg = std::max(kg, Kilograms(NationOf(design), kind, bombs));
        if (kind == "torpedo") torpedoes = std::max(torpedoes, bombs);
    }
    with.SetList("loadouts", loadouts);
    with.Set("kg", kg);
    with.Set("rockets", rockets);
    with.Set("torpedoes", torpedoes);

    const Vec3 belly = design.OnFuselage(-design.Balance().z, -1) + kDown * 0.15f;
    int most = design.source["figures"]["role"].As<std::string>("fighter") == "fighter" ? 0 : kBombsOfItsOwn;
    for (const Data& loadout : design.source["loadouts"].items) {
        if (loadout.items[0].text != "torpedo") most = std::max(most, loadout.items[1].As(0));
    }
    const std::vector<Vec3> slots = BombSlots(design, belly, most);
    with.SetPlaces("bombsAt", slots);
    if (!slots.empty()) with.Set("bombSlots", "[rack*]");
    with.SetPlaces("rocketsAt", UnderWings(design, design.wing.wing.Reach() * 0.6f, 0.3f, (rockets + 1) / 2, 0.16f));
    const Vec3 hook = belly + kUp * 0.35f, apart = kRight * 0.4f;
    if (torpedoes > 0)
        with.SetPlaces("torpedoesAt", torpedoes == 1 ? std::vector{hook} : std::vector{hook + apart, hook - apart});
}

}  // namespace

std::string_view NationOf(const PlaneDesign& design) {
    switch (design.id[0]) {
        case 'A': return "us";
        case 'R': return "rus";
        case 'G': return "ger";
        case 'J': return "jap";
        default: return "en";
    }
}

std::string AirframeTemplate(const PlaneDesign& design, const Airframe& airframe) {
    std::vector<std::string> painted{"near", "far", "wreck/*"};
    for (const ModelNode& part : airframe.Near().children) {
        const bool worn = part.material == kSkinMaterial || part.material == kGlassMaterial;
        if (worn && !part.solid.IsEmpty()) painted.push_back("near/" + part.name);
    }
    if (std::ranges::any_of(design.turrets, [](const Turret& t) { return t.mount != eMount::nose; }))
        painted.push_back("near/turret_*/guns");
    // The root does not bank, so the box is thick enough for tilted wings.
    const Bounds bounds = airframe.Still(false).Extent();
    const Vec3 size{bounds.Size().x * 0.9f, std::max(bounds.Size().y, bounds.Size().x * 0.35f), bounds.Size().z};
    const std::string components = fmt::format(
        "model: Aircraft/{}\nlayer: Hull\nBoxCollider: {{center: {}, size: {}}}\n"
        "ChangeMaterial: {{nation: {}, renderers: [{}]}}\nPlaneStand: {{y: {:.2f}, angle: {:.1f}}}\n"
        "L_O_D: {{hiRes: near, lowRes: far, distLOD: {:.0f}, distHideAll: 4000}}\n",
        design.id, Yaml({0, 0, bounds.Center().z}), Yaml(size), NationOf(design), fmt::join(painted, ", "),
        airframe.standHeight, airframe.standPitch, 250 + size.x * 8);

    // Level on the ground under the plane as it stands, and shown only when it is parked.
    const Vec3 ground = Euler(-airframe.standPitch, 0, 0) * kDown * (airframe.standHeight - 0.05f);
    return components + fmt::format(
                            "children:\n  - {{name: shadow, active: false, at: {}, rotation: [{:.1f}], scale: {:.1f}, "
                            "MeshRenderer: {{material: {{from: Aircraft/Shadow, _MainTex: Aircraft/Shadows/{}}}}}}}\n",
                            Yaml(ground), 90 - airframe.standPitch, bounds.Size().x * kSpansAcrossShadow, design.id);
}

std::string PlaneTemplate(const PlaneDesign& design) {
    Parameters with(design);
    with.Set("id", design.id);
    for (const Data& figure : design.source["figures"].items) with.Set(figure.key, Yaml(figure));

    const auto role = design.source["figures"]["role"].As<std::string>("fighter");
    with.Set("fighter", role == "fighter");
    with.Set("diveBomber", role == "diveBomber");

    const size_t propellers = design.propellers.size();
    std::vector<std::string> discs;
    for (size_t i = 1; i <= propellers; ++i) discs.push_back(fmt::format("near/disc_{}", i));
    with.SetList("discs", discs);
    with.Set("engine", propellers == 0 ? "Jet" : propellers == 1 ? "Piston" : "Multi");
    const bool inNacelle = !design.source["engines"].IsNothing();
    with.Set("smokeAt", with.Place(design.OnWing(inNacelle ? design.bodies[0].nose.x : 0.6f, 0.5f)));
    SetGuns(with, design);
    SetStores(with, design);
    return "from: Aircraft/Plane\nwith:\n" + with.text;
}

}  // namespace dovrask
