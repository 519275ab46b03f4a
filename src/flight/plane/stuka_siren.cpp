/*
 * Measures the sink rate from the change in height between frames, winds volume and pitch up or
 * down with it, and writes both to the audio source.
 */
#include "flight/plane/stuka_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {

void StukaSiren::Describe(TypeBuilder<StukaSiren>& type) {
    type.Field("vyTreshold", &StukaSiren::vyTreshold)
        .Field("pitchMulIn", &StukaSiren::pitchMulIn)
        .Field("pitchMulOut", &StukaSiren::pitchMulOut)
        .Field("volumeMulIn", &StukaSiren::volumeMulIn)
        .Field("volumeMulOut", &StukaSiren::volumeMulOut)
        .Field("pitchMin", &StukaSiren::pitchMin)
        .Field("pitchMax", &StukaSiren::pitchMax)
        .Order(40);
}

void StukaSiren::WhenStarted() {
    audios = object().Get<AudioSource>();
    lastY = transform().Position().y;
}

void StukaSiren::LateUpdate() {
    const float dt = Time::Delta();
    // A dt of 0 would divide by zero in the sink rate below.
    if (!audios || Time::Scale() < 1 || dt <= 0) return;

    const float height = transform().Position().y;
    // The exchange yields the old height and stores the new one. Falling from 100 to 99.5 in 0.02
    // seconds is a rate of 25, above the default threshold of 20.
    const bool diving = (std::exchange(lastY, height) - height) / dt > vyTreshold;
    volume = Clamp01(volume + dt * (diving ? volumeMulIn : -volumeMulOut));
    pitch = Clamp(pitch + dt * (diving ? pitchMulIn : -pitchMulOut), pitchMin, pitchMax);
    if (volume == 0) return audios->Stop();

    audios->volume = volume * MUI_data::GetFloat(eSlider::volumeBattle);
    audios->pitch = pitch;
    if (!audios->IsPlaying()) audios->Play();
}

}  // namespace dovrask
