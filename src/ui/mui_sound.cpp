/*
 * Plays a numbered sound at the user's interface volume, through a single object that is placed
 * from a template on the first call that needs it.
 */
#include "ui/mui_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

constexpr float kSilentBelow = 0.1f;

}  // namespace

void MUI_Sound::SoundParameters::Describe(TypeBuilder<SoundParameters>& type) {
    type.Field("clip", &SoundParameters::clip)
        .Field("volume", &SoundParameters::volume)
        .Field("pitch", &SoundParameters::pitch);
}

void MUI_Sound::Describe(TypeBuilder<MUI_Sound>& type) {
    type.Field("soundParam", &MUI_Sound::soundParam);
}

void MUI_Sound::WhenCreated() {
    // A second copy removes itself, so the first keeps the instance.
    if (instance) return object().Destroy();
    instance = this;
    object().Persist();
}

void MUI_Sound::Play(int num) {
    const float level = MUI_data::GetFloat(eSlider::volumeInterface);
    if (num < 0 || level < kSilentBelow) return;
    if (!instance) Templates::Place("UI/Sounds");
    // Looked up again after Place, since it is WhenCreated of the new object that fills instance;
    // if that fails, nothing plays.
    AudioSource* source = instance ? instance->object().Get<AudioSource>() : nullptr;
    if (!source || num >= std::ssize(instance->soundParam)) return;

    const SoundParameters& sound = instance->soundParam[num];
    source->clip = sound.clip;
    source->volume = sound.volume * level;
    source->pitch = sound.pitch;
    source->Play();
}

}  // namespace dovrask
