/*
 * Runs the clock of each playing source and keeps voices for those loud enough to hear. Sources
 * join through Add; Update then advances each, works out its bearing and gain, makes or drops its
 * voice, and at last removes the channels whose source has stopped or gone. Time runs without a
 * voice too, so a dropped voice can be made again at the right place in the clip.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/voice.h"

namespace dovrask {
namespace {

constexpr float kInaudible = 0.002f;
constexpr float kLowestPitch = 0.05f;

struct Channel {
    Ref<AudioSource> source;
    int take = 0;
    std::unique_ptr<Voice> voice;
};

std::vector<Channel> channels;
std::vector<AudioListener*> listeners;
bool hasDevice = false;

bool IsHeld(const AudioSource& source) {
    return source.holdWhilePaused && Time::Scale() == 0;
}

/// Where the source is as the listener sees it.
Vec3 Bearing(const AudioSource& source) {
    if (!source.positional || listeners.empty()) return {};
    const Transform& ears = listeners.back()->transform();
    return ears.DirectionToLocal(source.transform().Position() - ears.Position());
}

// At a distance of 360, with the default 20 and 700, nearness is 0.5 and full volume gives a gain
// of 0.25.
float Gain(const AudioSource& source, float distance) {
    const float nearness = 1 - InverseLerp(source.minDistance, source.maxDistance, distance);
    return IsHeld(source) ? 0 : Clamp01(source.volume) * nearness * nearness;
}

}  // namespace

void Mixer::OpenDevice() {
    hasDevice = Voice::OpenDevice();
    if (!hasDevice) Log::Warning("There is no audio device; the game will be silent");
}

// Voices must go before the device. Their channels stay, so the sources' time runs on.
void Mixer::CloseDevice() {
    for (Channel& channel : channels) channel.voice.reset();
    if (std::exchange(hasDevice, false)) Voice::CloseDevice();
}

void Mixer::Add(AudioSource& source) {
    const auto known =
        std::ranges::find(channels, &source, [](const Channel& channel) { return channel.source.Get(); });
    if (known == channels.end()) channels.push_back({source});
}

void Mixer::Add(AudioListener& listener) {
    listeners.push_back(&listener);
}
void Mixer::Remove(AudioListener& listener) {
    std::erase(listeners, &listener);
}

void Mixer::Advance(AudioSource& source) {
    if (IsHeld(source)) return;
    // The voice is given the same lowest pitch, which keeps the two in step. A pitch of 0 still
    // creeps forward.
    source.playTime += Time::UnscaledDelta() * std::max(source.pitch, kLowestPitch);
    const float length = source.playing->length;
    if (source.playTime < length) return;
    // A looped clip of 2 seconds that reaches 2.3 goes on from 0.3. One without length stops, as
    // fmod by 0 gives no number.
    if (source.loop && length > 0) {
        source.playTime = std::fmod(source.playTime, length);
    } else {
        source.Stop();
    }
}

void Mixer::Update() {
    for (Channel& channel : channels) {
        AudioSource* source = channel.source;
        if (!source || !source->playing) continue;

        // A clip begins to sound, and its time to run, in the frame in which it was started.
        if (std::exchange(channel.take, source->take) == source->take) {
            Advance(*source);
        } else {
            // Play was called since the last frame, so the old voice may be at another place or on
            // another clip.
            channel.voice.reset();
        }
        if (!hasDevice || !source->playing) continue;

        const Vec3 bearing = Bearing(*source);
        const float gain = Gain(*source, Length(bearing));
        if (gain < kInaudible) {
            channel.voice.reset();
            continue;
        }
        if (!channel.voice) channel.voice = std::make_unique<Voice>(*source->playing, source->playTime, source->loop);
        channel.voice->Sound(gain, std::max(source->pitch, kLowestPitch), bearing);
    }
    std::erase_if(channels, [](const Channel& channel) { return !channel.source || !channel.source->IsPlaying(); });
}

}  // namespace dovrask
