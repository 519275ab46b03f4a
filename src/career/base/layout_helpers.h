#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Keeps those of its children that are shown in a row about its own position.
class CenteredRow final : public Component {
public:
    static void Describe(TypeBuilder<CenteredRow>& type);

private:
    void LateUpdate() override;

    float step = 1;
};

/// Borrows an object that several windows share, for as long as its own window is shown.
class ShownWith final : public Component {
public:
    static void Describe(TypeBuilder<ShownWith>& type);

private:
    void WhenEnabled() override;
    void WhenDisabled() override { SetActive(companion, false); }

    Ref<Object> companion;
};

}  // namespace dovrask
