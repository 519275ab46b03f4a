#pragma once

namespace dovrask {

/// Puts the player's planes into the air at the start of a mission: those of the career or of the custom mission, and
/// those that tokens lend. Gives their number.
int SpawnPlayerGroup();

}  // namespace dovrask
