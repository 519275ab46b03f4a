#pragma once

#include "engine/scene/object.h"

namespace dovrask {

class AudioSource;

/// A siren that winds up while its plane dives. It plays the audio source on its own object.
class StukaSiren final : public Component {
public:
    static void Describe(TypeBuilder<StukaSiren>& type);

private:
    void WhenStarted() override;
    void LateUpdate() override;

    float vyTreshold = 20;  // the sink rate that sets it off
    float pitchMulIn = 1;
    float pitchMulOut = 1;
    float volumeMulIn = 1;
    float volumeMulOut = 1;
    float pitchMin = 0.9f;
    float pitchMax = 1.1f;

    Ref<AudioSource> audios;
    float lastY = 0;
    float volume = 0;
    float pitch = 0.9f;
};

}  // namespace dovrask
