#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Pauses the game by stopping its time. The scale outlives scenes.
class PauseManager final : public Component {
public:
    static void Describe(TypeBuilder<PauseManager>& type);

    static void SetTimeScale(float scale) { Time::SetScale(scale); }
    static void Pause() { SetTimeScale(0); }
    static void UnPause() { SetTimeScale(1); }
};

/// Keeps the game paused while its object is shown.
class PauseWhenActive final : public Component {
    void WhenEnabled() override { PauseManager::Pause(); }
    void WhenDisabled() override { PauseManager::UnPause(); }
};

}  // namespace dovrask
