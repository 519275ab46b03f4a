#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace dovrask {

class AudioSource;

NAMED_ENUM(eMusic, menu, inbase, battle, editor);

/// The music. The first one made plays for the whole run; those of later scenes only tell it what to fade to.
class MusicManager2 final : public Component {
public:
    static void Describe(TypeBuilder<MusicManager2>& type);

private:
    enum class eFade { none, in, out };

    void WhenCreated() override;
    void WhenStarted() override;

    Routine Idle();
    void TakeRequest();
    void StepFade();
    void Play(int song);
    void PlayNext();
    float GetVolume() const;

    static inline Ref<MusicManager2> instance;

    eMusic type = eMusic::menu;
    std::vector<AudioClipPtr> songs;  // the menu's, the base's, the first battle's, then those of battles
    float playTime = 180;             // seconds until the next song

    Ref<AudioSource> audios;
    std::optional<eMusic> nextTypeAfterLoad;
    eFade fade = eFade::in;
    float volMul = 0;
    float time = 0;  // when the song is faded out
};

}  // namespace dovrask
