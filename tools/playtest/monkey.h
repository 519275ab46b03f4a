#pragma once

#include "playtest/session.h"

namespace dovrask {

/// The file in the data folder where a monkey that saw the game quit leaves the seconds it had still to play.
inline constexpr std::string_view kMonkeyLeftFile = "monkey-left";

/// Plays at random for so much game time, with a seed of its own: clicks, keys, text, pad input, pad unplugging,
/// resizes, focus changes and bot flights. Fails on a screen that shows nothing to click and does not change for two
/// minutes; a crash or a frame that does not end within a minute is reported by the seed and the last steps.
void Monkey(Session& game, float seconds, int round);

}  // namespace dovrask
