#pragma once

#include "playtest/commands.h"

namespace dovrask {

/// `career MISSIONS [idle]`: flies a career on from the base, and prints a line for each mission.
std::vector<Command> CareerCommands();

}  // namespace dovrask
