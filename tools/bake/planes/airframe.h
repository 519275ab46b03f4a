#pragma once

#include "bake/planes/plane_design.h"

namespace dovrask {

/// A plane's model: "near", with the moving parts and the "gear" under it, "far" and the hidden "wreck".
struct Airframe {
    explicit Airframe(const PlaneDesign& design);

    const ModelNode& Near() const { return root.children[0]; }
    /// The near model without its propellers' blur, and with or without the parts that only the ground shows.
    Solid Still(bool withGear) const;
    /// What a flying plane draws near, with its propellers' blur but without its gear, and far.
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
