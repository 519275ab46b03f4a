#pragma once

#include "bake/planes/plane_design.h"

namespace dovrask {

/// A plane's model: "near", with the moving parts and the "gear" under it, "far" and the hidden "wreck".
struct Airframe {
    explicit Airframe(const PlaneDesign& design);

    const ModelNode& Near() const { return root.children[0]; }
    /// The near model with its propellers standing still, and with or without the gear.
    Solid Still(bool withGear) const;
    /// What a flying plane draws near, with its propellers' blur but without its gear and still blades, and far.
    size_t NearTriangles() const;
    size_t FarTriangles() const;

    ModelNode root;
    float standPitch = 0;
    float standHeight = 0;
};

inline constexpr std::string_view kSkinMaterial = "Aircraft/Skin", kGlassMaterial = "Aircraft/Glass";
/// Most planes in a fight are far away, and even a heavy bomber must draw cheaply near.
inline constexpr size_t kNearBudget = 3000, kFarBudget = 300;

}  // namespace dovrask
