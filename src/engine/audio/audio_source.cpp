/*
 * Registers the fields of an audio source, and turns playing, stopping and enabling into the state
 * that Mixer works from. Play sets the clip, time and take before it adds the source, and Mixer
 * advances the time from then on.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/mixer.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playWhenEnabled", &AudioSource::playWhenEnabled)
        .Field("holdWhilePaused", &AudioSource::holdWhilePaused)
        .Field("positional", &AudioSource::positional)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::Play(float offset) {
    playing = IsEnabled() && object().IsActive() ? clip : nullptr;
    if (!playing) return;
    playTime = Clamp(offset, 0, clip->length);
    // A changed count tells Mixer to begin a new voice, even when the same clip is restarted.
    ++take;
    Mixer::Add(*this);
}

void AudioSource::Stop() {
    playing = nullptr;
    playTime = 0;
}

void AudioSource::WhenEnabled() {
    if (playWhenEnabled) Play();
}

void AudioListener::WhenEnabled() {
    Mixer::Add(*this);
}
void AudioListener::WhenDisabled() {
    Mixer::Remove(*this);
}

}  // namespace dovrask
