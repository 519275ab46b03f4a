/*
 * Plays one song at a time and fades between them. The first manager persists and runs Idle; a
 * later one leaves its type as a request and destroys itself. Every step Idle takes up a request,
 * moves the fade on and sets the volume to the fade times the player's setting. A change of type
 * thus fades the old song out before PlayNext picks by the new type.
 */
#include "flight/sound/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "shop/ads/ads_manager.h"
#include "ui/fade.h"

namespace dovrask {
namespace {

// kBattleSongs is the first index of the remaining battle songs, not a single song.
enum Song { kMenuSong, kBaseSong, kFirstBattleSong, kBattleSongs };

constexpr float kStepSeconds = 0.05f;
// A whole fade takes 40 steps of 0.05 seconds, about 2 seconds.
constexpr float kFadeStep = 0.025f;
constexpr float kQuietestSetting = 0.1f;

}  // namespace

void MusicManager2::Describe(TypeBuilder<MusicManager2>& type) {
    type.Field("type", &MusicManager2::type)
        .Field("songs", &MusicManager2::songs)
        .Field("playTime", &MusicManager2::playTime);
}

void MusicManager2::WhenCreated() {
    if (instance) {
        // With the same type nothing is asked for, and the song plays on across the scene change.
        if (type != instance->type) instance->nextTypeAfterLoad = type;
        return object().Destroy();
    }
    instance = this;
    audios = object().Get<AudioSource>();
    object().Persist();
}

void MusicManager2::WhenStarted() {
    // Keeps a duplicate that is being destroyed from starting a second song and loop.
    if (instance != this) return;
    Play(type == eMusic::menu ? kMenuSong : type == eMusic::battle ? kFirstBattleSong : kBaseSong);
    Run(Idle());
}

Routine MusicManager2::Idle() {
    while (true) {
        TakeRequest();
        if (const float volume = GetVolume(); volume > kQuietestSetting) {
            StepFade();
            audios->volume = volMul * volume;
        } else if (volume < kQuietestSetting) {
            // Stopping loses the song: once the volume is back, StepFade finds nothing playing and
            // fades in another.
            audios->Stop();
        }
        co_await RealSeconds(kStepSeconds);  // an ad pauses the game, and must still silence it
    }
}

// The change waits until the new scene has begun to show.
void MusicManager2::TakeRequest() {
    if (!nextTypeAfterLoad || (Fade::IsFadingIn() && Fade::GetVal() >= 0.5f)) return;
    type = *nextTypeAfterLoad;
    nextTypeAfterLoad.reset();
    fade = eFade::out;
}

void MusicManager2::StepFade() {
    // This also covers a song that ends by itself before its time is up.
    if (!audios->IsPlaying() || (fade == eFade::out && volMul <= 0)) {
        PlayNext();
    } else if (fade == eFade::out) {
        volMul -= kFadeStep;
    } else if (fade == eFade::in) {
        volMul = std::min(volMul + kFadeStep, 1.0f);
        if (volMul == 1) fade = eFade::none;
    } else if (Time::Now() > time) {
        fade = eFade::out;
    }
}

void MusicManager2::Play(int song) {
    // An index past the list gives no clip instead of reading beyond it.
    audios->clip = song < std::ssize(songs) ? songs[song] : nullptr;
    audios->Play();
    volMul = 0;
    fade = eFade::in;
    time = Time::Now() + playTime;
}

void MusicManager2::PlayNext() {
    // The menu's own song is chosen only in WhenStarted; from here on the menu gets the base's.
    Play(type == eMusic::battle ? Random::Range(kBattleSongs, static_cast<int>(songs.size())) : kBaseSong);
}

float MusicManager2::GetVolume() const {
    if (AdsManager::IsFullScreenAdVisible()) return 0;
    return MUI_data::GetFloat(type == eMusic::editor ? eSlider::volumeEditorMusic : eSlider::volumeMusic);
}

}  // namespace dovrask
