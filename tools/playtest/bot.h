#pragma once

#include "playtest/session.h"

namespace dovrask {

/// Flies the player's plane, through the player's inputs alone, until the time is up, the plane is lost or a window
/// pauses the game.
void Fly(Session& game, float seconds);

}  // namespace dovrask
