/*
 * Plays battle sounds through a small pool of audio sources, with the clip for each drawn from a
 * pack of variants. The manager's object is placed on first use, and its creation gathers the
 * packs and copies the sources. A request must then pass the volume setting and the distance to
 * the camera before it gets a source and a random clip, and the source is set up anew before it
 * plays. The caller receives that source, or null if a step fails.
 */
#include "flight/sound/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/player/plane_camera.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

constexpr int kSources = 3;
constexpr float kQuietestSetting = 0.1f;

}  // namespace

void SoundPack::Describe(TypeBuilder<SoundPack>& type) {
    type.Field("type", &SoundPack::type)
        .Field("volumeMul", &SoundPack::volumeMul)
        .Field("maxDist", &SoundPack::maxDist)
        .Field("pitchVariationInPercent", &SoundPack::pitchVariationInPercent)
        .Field("clip", &SoundPack::clip)
        .Method("UpdateName", &SoundPack::UpdateName);
}

AudioClipPtr SoundPack::GetClip() const {
    return clip.empty() ? nullptr : Random::Pick(clip);
}
void SoundPack::UpdateName() {
    object().SetName(fmt::format("SP_{}", NameOf(type)));
}

void SoundManager::Describe(TypeBuilder<SoundManager>& type) {
    type.Field("source", &SoundManager::source);
}

// Placing the object runs WhenCreated, which sets `instance`. While it stays unset, each call
// tries again.
void SoundManager::Init() {
    if (!instance) Templates::Place("_PARAMETERS/SoundManager");
}

void SoundManager::WhenCreated() {
    instance = this;
    object().Persist();
    for (SoundPack* pack : object().GetAllInChildren<SoundPack>()) soundPack.emplace_back(pack);
    if (soundPack.empty()) Log::Error("Missing SoundPack  children in SoundManager object");

    for (int i = 0; source && i < kSources; ++i) {
        Object& copy = source->object().Copy({.parent = &object()});
        copy.SetActive(true);
        sources.emplace_back(copy.Get<AudioSource>());
    }
}

AudioSource* SoundManager::Start(eSoundFX sound, const Object* at, bool looped) {
    Init();
    const float volume = MUI_data::GetFloat(eSlider::volumeBattle);
    if (!instance || sound == eSoundFX::none || volume < kQuietestSetting || !at || !PlaneCamera::t) return nullptr;

    const SoundPack* pack = instance->FindSoundPack(sound);
    const Vec3 position = at->transform().Position();
    if (!pack || Distance(position, PlaneCamera::t->transform().Position()) > pack->maxDist) return nullptr;

    // The source is only chosen here and not yet changed, so a missing clip does not cut off what
    // it is playing.
    AudioSource* player = instance->FindSource();
    AudioClipPtr clip = pack->GetClip();
    if (!clip) Log::Error("sound clip  not found: {}", NameOf(sound));
    if (!player || !clip) return nullptr;

    // A variation of 20 gives a half of 10 and a pitch from 0.9 to 1.1. An odd 5 is halved to 2,
    // and a negative one counts as 0, which leaves the pitch at 1.
    const int halfVariation = std::max(pack->pitchVariationInPercent, 0) / 2;
    const auto spread = static_cast<float>(halfVariation);
    player->transform().SetPosition(position);
    player->clip = std::move(clip);
    player->volume = volume * pack->volumeMul;
    player->maxDistance = pack->maxDist;
    player->pitch = Random::Range((100 - spread) / 100, (100 + spread) / 100);
    player->loop = looped;
    player->Play(looped ? Random::Value() : 0);
    return player;
}

const SoundPack* SoundManager::FindSoundPack(eSoundFX sound) const {
    for (const SoundPack* pack : soundPack) {
        if (pack->type == sound) return pack;
    }
    Log::Error("soundpack  not found: {}", NameOf(sound));
    return nullptr;
}

AudioSource* SoundManager::FindSource() const {
    // An idle source counts as -1, so a playing one is cut off only when all are busy. The volume
    // compared is the one that Start set, without regard to distance.
    const auto loudness = [](const AudioSource* player) { return player->IsPlaying() ? player->volume : -1; };
    if (!sources.empty()) return std::ranges::min(sources, {}, loudness);
    Log::Error("Free Audio Source not found!");
    return nullptr;
}

}  // namespace dovrask
