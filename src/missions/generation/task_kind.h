#pragma once

#include "engine/core/named_enum.h"

namespace dovrask {

/// What the player is to do about a group of units. The two "ignore" kinds only bring the units into the mission.
NAMED_ENUM(eTask, ignoreEnemy, destroyEnemy, protectFriend, ignoreFriend);

}  // namespace dovrask
