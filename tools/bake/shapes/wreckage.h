#pragma once

#include "bake/shapes/solid.h"
#include "engine/core/named_enum.h"

namespace dovrask {

/// Vehicles burn, buildings fall into ruin, and a bridge's deck drops between its piers.
NAMED_ENUM(eWreck, none, burnt, ruin, fallen);

/// What a blast leaves of a model's parts. It is the same in every bake.
Solid Wreckage(eWreck kind, std::span<const Solid> parts);

}  // namespace dovrask
