#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace dovrask {

class AudioSource;

NAMED_ENUM(eSoundFX, none, airplane_explosion, airplane_explosion_ground, gun_hit, bomb_spawn, rocket_launch,
           cannon20mm, waterBigExplosion, waterSmallExplosion);

/// The variants of one battle sound.
class SoundPack final : public Component {
public:
    static void Describe(TypeBuilder<SoundPack>& type);

    AudioClipPtr GetClip() const;
    void UpdateName();

    eSoundFX type = eSoundFX::none;
    float volumeMul = 1;
    float maxDist = 700;
    int pitchVariationInPercent = 0;

private:
    std::vector<AudioClipPtr> clip;
};

/// Plays the short sounds of battle where they happen, on a few sources, of which the quietest gives way.
class SoundManager final : public Component {
public:
    static void Describe(TypeBuilder<SoundManager>& type);

    static void Init();
    /// None if the sound is too far off or too quiet to be played.
    static AudioSource* Play(eSoundFX sound, const Object* at) { return Start(sound, at, false); }

private:
    void WhenCreated() override;

    static AudioSource* Start(eSoundFX sound, const Object* at, bool looped);
    const SoundPack* FindSoundPack(eSoundFX sound) const;
    AudioSource* FindSource() const;

    static inline Ref<SoundManager> instance;

    Ref<AudioSource> source;  // what the pool's sources are copies of
    std::vector<Ref<SoundPack>> soundPack;
    std::vector<Ref<AudioSource>> sources;
};

}  // namespace dovrask
