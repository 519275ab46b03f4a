#pragma once

#include "bake/planes/wing.h"
#include "bake/shapes/loft.h"

namespace dovrask {

NAMED_ENUM(eMount, axis, back, belly, wing, nose, tail, pit, both);

/// A fuselage, canopy, nacelle, boom or pod. One that is off the centre line has a twin on the left.
struct Body {
    Vec3 Point(float aft, float round) const;

    Loft loft;
    Vec3 nose;
    const Body* rides = nullptr;  // a canopy follows this body's spine
    float glazed = 0;             // metres of glass from its nose
    int frames = 3;               // bays in the glass; none for a blown hood
    float marked = 0;             // how far along it the national marking goes, if it bears one
    float lettered = 0;           // and the same for the number on its side
    bool trimmed = true;          // its nose takes the livery's trim
    bool radial = false;          // its open nose shows cylinders
};

/// A wing, tailplane or fin in its place.
struct Surface {
    Wing wing;
    Vec3 root;
};

struct Propeller {
    Vec3 hub;
    float radius;
    int blades;
    Vec2 spinner;  // radius and length
    bool pushes;
};

struct Turret {
    eMount mount;
    Vec3 position;
    float radius;
    int tilt;  // how far back the gunner's up axis leans, in degrees; he covers the side of the sky it points to
};

/// A plane's description with every part placed. The nose is at the origin; see docs/models.md.
struct PlaneDesign {
    PlaneDesign(const std::filesystem::path& file, const Data& library);
    PlaneDesign(const PlaneDesign&) = delete;

    /// A point of the main wing's skin; `x` may be on either side.
    Vec3 OnWing(float x, float round) const;
    Vec3 OnFuselage(float aft, float level) const { return {0, fuselage.loft.Height(aft, level), -aft}; }
    /// The point about which the plane turns.
    Vec3 Balance() const { return {0, 0, OnWing(wing.wing.Reach() * 0.3f, 0.7f).z}; }

    std::string id;
    Data source;
    Body fuselage;
    std::vector<Body> bodies;
    Surface wing, tail, fin, ventralFin;
    std::vector<Propeller> propellers;  // of both sides
    std::vector<Turret> turrets;

private:
    void PlaceSurfaces();
    void PlaceMarkings();
    void PlaceEngines(const Data& library);
    void PlacePod(const Data& pod, const Data& library);
    void PlaceTurret(const Data& turret);
    void AddPropeller(const Body& engine, bool pushes);
};

}  // namespace dovrask
