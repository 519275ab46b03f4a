#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Keeps one of its object's children, drawn by lot.
class DeleteRandomChildren final : public Component {
    void WhenCreated() override;
};

/// Finds out whether the device draws the full shaders, by what its object's camera sees, and then goes.
class TestShader final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
