#pragma once

#include "bake/planes/plane_design.h"

// The small parts of a plane, in the design's space.

namespace dovrask {

Solid Spinner(const Propeller& propeller, int sides);
/// The blades at rest, as the hangar shows them.
Solid StillBlades(const Propeller& propeller);
/// Smeared blades and the faint disc that they sweep, both about the origin.
Solid BlurredBlades(const Propeller& propeller);
Solid BlurredDisc(const Propeller& propeller);
/// The plane of its blades.
Vec3 BladeCenter(const Propeller& propeller);

/// A turret's dome, or a gunner's open pit, which stays still as the guns turn.
Solid GunTurret(const Turret& turret);

/// A gunner's guns: turned about the up axis of `turn` at the pivot, and raised about their own x axis from the
/// rest angle, where they point along +z. Its up axis is the side of the sky that the gunner covers.
struct GunMount {
    Vec3 pivot;
    Quat turn;
    float elevation;   // negative is up
    Vec3 muzzle, aim;  // at rest
    Solid guns;
};
GunMount TurretGuns(const Turret& turret);
/// What shows through the glass: the pilot in his seat, and the bulkhead behind a glazed nose.
Solid Cockpit(const PlaneDesign& design);
/// Exhausts, gun barrels, struts, lights and the aerial.
Solid SmallFittings(const PlaneDesign& design);
/// The muzzles of `guns` or of `cannon`, on both sides.
std::vector<Vec3> Muzzles(const PlaneDesign& design, const Data& battery);

struct Undercarriage {
    explicit Undercarriage(const PlaneDesign& design);

    Solid solid;
    bool fixed;
    float pitch = 0;  // at rest on the ground
};

}  // namespace dovrask
