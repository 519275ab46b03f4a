#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace dovrask {

/// Plays one clip at a time, on real time and whether or not the machine has sound. It stops when it is disabled.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Starts `clip` afresh, so many seconds in.
    void Play(float offset = 0);
    void Stop();
    /// From `Play` until the clip's end.
    bool IsPlaying() const { return playing != nullptr; }
    /// Seconds into the clip.
    float PlayTime() const { return playTime; }

    AudioClipPtr clip;
    float volume = 1;  // heard as 0 to 1
    float pitch = 1;
    bool loop = false;
    bool playWhenEnabled = false;
    bool holdWhilePaused = false;  // silent, and not advancing, at time scale 0
    bool positional = false;
    float minDistance = 20;   // a positional source is at full volume within this
    float maxDistance = 700;  // and silent beyond this

private:
    friend class Mixer;

    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }

    AudioClipPtr playing;
    float playTime = 0;
    int take = 0;  // counts the calls of Play
};

/// Where positional sounds are heard from. Of several, the last enabled one counts.
class AudioListener final : public Component {
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace dovrask
