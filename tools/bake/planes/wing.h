#pragma once

#include "bake/shapes/solid.h"
#include "engine/core/data.h"

namespace dovrask {

/// The right half of a wing or tailplane, or a fin lying on its side, with its root's leading edge at the origin.
/// A place on it is given by `out`, in metres, and `round`: 0 at the leading edge, 1 at the hinge line of the control
/// surfaces and 2 at the trailing edge, negative on the underside.
class Wing {
public:
    struct Section {
        float lead;  // how far aft its leading edge lies
        float chord;
        float height;

        float At(float fraction) const { return lead + chord * fraction; }
    };

    Wing() = default;
    Wing(const Data& description, float reach, bool isMain);

    explicit operator bool() const { return reach > 0; }
    float Reach() const { return reach; }
    float Kink() const { return panels[1].out; }
    Section Cut(float out) const;
    /// How far back along the chord a place lies, from 0 to 1.
    float Fraction(float out, float round) const;
    /// A fin's rudder turns about the upright, so its hinge must stand straight up however the fin is swept.
    void HingeUpright() { upright = true; }
    /// How high such a hinge stays on the fin, short of a tip that it would leave.
    float HingeReach() const;
    Vec3 Point(float out, float round) const;
    /// Where the outline bends, with `tipSteps` sections for the rounded tip.
    std::vector<float> Stations(int tipSteps) const;

private:
    struct Panel {
        float out;
        Section section;
    };

    bool isMain = false;
    bool upright = false;
    float reach = 0;
    float thickness = 0;  // at the root, as a share of the chord
    float rounded = 0;    // the share of the reach over which the tip curves in; 1 is an ellipse
    float tipAt = 0;      // the share of the chord towards which it curves
    std::array<Panel, 3> panels{};
};

}  // namespace dovrask
