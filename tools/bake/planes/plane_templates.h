#pragma once

#include "bake/planes/airframe.h"

namespace dovrask {

inline constexpr float kSpansAcrossShadow = 1.25f;

/// "Aircraft/Airframes/<id>": the model with its paint, stand and collider, which flying and parked planes share.
std::string AirframeTemplate(const PlaneDesign& design, const Airframe& airframe);
/// "PLANES/<id>": the type's figures and the places of its weapons, handed to "Aircraft/Plane".
std::string PlaneTemplate(const PlaneDesign& design);
/// The name of the nation that the id's first letter stands for.
std::string_view NationOf(const PlaneDesign& design);

}  // namespace dovrask
