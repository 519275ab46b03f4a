/*
 * Turns a short description of a wing, tailplane or fin into a surface that can be sampled
 * anywhere. The constructor reduces it to three sections, at root, kink and tip; Cut blends
 * between them and rounds the tip, Fraction places the hinge and the chordwise spacing, and Point
 * joins both into a position.
 */
#include "bake/planes/wing.h"

namespace dovrask {
namespace {

constexpr float kWingHinge = 0.76f, kTailHinge = 0.56f;

/// Half the depth of a classic four-digit aerofoil of thickness 1.
float Aerofoil(float x) {
    // The coefficients add up to zero at x = 1, so the upper and lower surfaces meet at the
    // trailing edge.
    return 5 * (0.2969f * std::sqrt(x) - x * (0.126f + x * (0.3516f - x * (0.2843f - x * 0.1036f))));
}

float Slope(const Data& degrees, float otherwise = 0) {
    return std::tan(Radians(degrees.As(otherwise)));
}

}  // namespace

Wing::Wing(const Data& description, float reach, bool isMain)
    : isMain(isMain),
      reach(reach),
      thickness(description["thickness"].As(isMain ? 0.15f : 0.09f)),
      rounded(description["round"].As(isMain ? 0.14f : 0.4f)),
      tipAt(description["tipAt"].As(isMain ? 0.35f : 0.55f)) {
    description.AllowOnly({"span", "height", "at", "level", "lift", "chord", "sweep", "dihedral", "round", "tipAt",
                           "thickness", "kink", "x", "below", "mark"});
    const Vec2 chord = description["chord"].As(Vec2(1));
    const Data& kink = description["kink"];
    kink.AllowOnly({"x", "chord", "sweep", "dihedral"});
    const float inner = kink["x"].As(0.0f), outer = reach - inner;
    // Without a kink this section coincides with the root at 0, and Cut then works from the outer
    // panel alone. A kink must lie short of the tip, as `outer` is a divisor below.
    const Section bend{inner * Slope(kink["sweep"]), kink["chord"].As(chord.x), inner * Slope(kink["dihedral"])};

    // Unless told otherwise, the taper is shared so that the spar runs straight.
    const float sweep = Degrees(std::atan((bend.chord - chord.y) * (isMain ? 0.3f : 0.65f) / outer));
    // A main wing from chord 2 to 1 over 5 m has its leading edge fall back 0.3 m, so its 30% line
    // lies 0.6 m aft at both ends.
    const Section tip{bend.lead + outer * Slope(description["sweep"], sweep), chord.y,
                      bend.height + outer * Slope(description["dihedral"], isMain ? 5 : 0)};
    panels = {{{0, {0, chord.x, 0}}, {inner, bend}, {reach, tip}}};
}

Wing::Section Wing::Cut(float out) const {
    const Panel &from = panels[out < panels[1].out ? 0 : 1], &to = (&from)[1];
    const float t = InverseLerp(from.out, to.out, out);
    const float chord = Lerp(from.section.chord, to.section.chord, t);
    const float intoTip = InverseLerp(reach * (1 - rounded), reach, out);
    // The 0.999 leaves about 3% of the chord at the very tip, because Fraction and HingeReach
    // divide by it.
    const float kept = std::sqrt(1 - intoTip * intoTip * 0.999f);
    return {Lerp(from.section.lead, to.section.lead, t) + chord * (1 - kept) * tipAt, chord * kept,
            Lerp(from.section.height, to.section.height, t)};
}

float Wing::Fraction(float out, float round) const {
    float hinge = kWingHinge;
    if (!isMain) {
        const Section section = Cut(out);
        const Section root = Cut(0), top = Cut(reach * 0.9f);
        float line = std::lerp(root.At(kTailHinge), top.At(kTailHinge), out / (reach * 0.9f));
        if (upright) {
            // Where it leaves the rudder a fair share of the chord at both ends, if there is such a place.
            const float least = std::max(root.At(0.2f), top.At(0.2f)), most = std::min(root.At(0.85f), top.At(0.85f));
            // An upright hinge lies equally far aft at every height, so one value has to suit both
            // root and top.
            const float middle = (root.At(kTailHinge) + top.At(kTailHinge)) / 2;
            // A fin swept too far for that has a rudder that starts narrow and stops short of the tip.
            line = least <= most ? Clamp(middle, least, most) : root.At(0.8f);
        }
        hinge = Clamp((line - section.lead) / section.chord, 0.1f, 0.9f);
    }
    const float along = std::abs(round);
    // Squaring crowds the points towards the leading edge, where the section curves most: round
    // 0.5 lies at a quarter of the hinge's fraction.
    return along < 1 ? hinge * along * along : Lerp(hinge, 1.0f, along - 1);
}

float Wing::HingeReach() const {
    constexpr int kSteps = 40;
    const float line = Cut(0).At(Fraction(0, 1));
    for (int step = 1; step <= kSteps; ++step) {
        const float out = reach * static_cast<float>(step) / kSteps;
        const Section section = Cut(out);
        const float share = (line - section.lead) / section.chord;
        // These limits are inside the 0.1 to 0.9 clamp in Fraction, so the hinge is still straight
        // up to the height returned, which is the last step that passed.
        if (share < 0.12f || share > 0.88f) return reach * static_cast<float>(step - 1) / kSteps;
    }
    return reach;
}

Vec3 Wing::Point(float out, float round) const {
    const Section section = Cut(out);
    const float fraction = Fraction(out, round);
    const float depth = Aerofoil(fraction) * section.chord * thickness * Lerp(1.0f, 0.65f, out / reach);
    const float camber = isMain ? 0.25f : 0;
    // Camber makes a main wing's upper side 1.25 depths high and its lower side 0.75 deep.
    return {out, section.height + depth * (std::copysign(1.0f, round) + camber), -section.At(fraction)};
}

std::vector<float> Wing::Stations(int tipSteps) const {
    std::vector<float> stations{panels[1].out};
    // Equal steps of angle bring the stations closer together towards the tip. The list may be out
    // of order or repeat a value: with `rounded` 1 and no kink, 0 comes twice.
    for (const float angle : Steps(0, 90, rounded > 0.6f && tipSteps > 1 ? tipSteps + 2 : tipSteps)) {
        stations.push_back(reach * (1 - rounded + rounded * Sin(angle)));
    }
    return stations;
}

}  // namespace dovrask
