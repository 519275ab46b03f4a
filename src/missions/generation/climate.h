#pragma once

#include "engine/core/named_enum.h"

namespace dovrask {

/// A country's climate, which chooses the ground, the forest and the tint of its towns.
NAMED_ENUM(eCondition, england, europe, tropical, winter, desert, num);

}  // namespace dovrask
