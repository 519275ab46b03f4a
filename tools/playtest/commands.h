#pragma once

#include "playtest/session.h"

namespace dovrask {

/// A command of the script language; docs/playtest.md describes them all.
struct Command {
    std::string_view phrase;
    void (*run)(Session& game, Words& words);
};

/// Those that may come before the game starts.
std::vector<Command> PreparingCommands();
/// After each of these the game has a frame to notice it.
std::vector<Command> InputCommands();
std::vector<Command> ObservingCommands();

/// `saved career NATION MODE [KEY VALUE]...`, which docs/playtest.md describes.
void SaveCareer(Session& game, Words& words);

/// Carries out one line, or throws `StepFailed`.
void RunCommand(Session& game, Words& words);

Resolution ParseSize(std::string_view text);
DateTime ParseDate(std::string_view text);

}  // namespace dovrask
