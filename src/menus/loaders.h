#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Decides where the game goes after a mission.
class BaseLoader final : public Component {
    void WhenStarted() override { Run(GoOn()); }
    static Routine GoOn();
};

/// A new career's intro. The mission generator on the same object prepares the first mission meanwhile.
class BaseLoaderFromMenu final : public Component {
public:
    static void Describe(TypeBuilder<BaseLoaderFromMenu>& type);

private:
    void WhenCreated() override { SetActive(startButton, false); }
    void WhenStarted() override;

    Routine Introduce();
    static void StartNow();

    std::vector<Ref<TextMesh>> tm;
    Ref<Object> startButton;
};

}  // namespace dovrask
