#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Runs the first scene: settles the developer overrides and the frame rate, then goes on to the menu.
class StartApplication final : public Component {
private:
    void WhenStarted() override;
    Routine GoOn();
};

}  // namespace dovrask
