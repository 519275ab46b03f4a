#include "flight/effects/fx_manager.h"

#include "engine/assets/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/sound_manager.h"

namespace dovrask {

void FX_Effect::Describe(TypeBuilder<FX_Effect>& type) {
    // After the planes, so that sparks keep up with the one that they follow.
    type.Field("lifeTime", &FX_Effect::lifeTime)
        .Field("sound", &FX_Effect::sound)
        .Field("soundDelay", &FX_Effect::soundDelay)
        .Field("particle", &FX_Effect::particle)
        .Order(10);
}

void FX_Effect::Show(const Vec3& position, const Vec3& drift) {
    speed = SqrLength(drift) > 1 ? drift : Vec3();
    follow = nullptr;
    soundTime = Time::Now() + soundDelay;
    endTime = Time::Now() + lifeTime;
    transform().SetPosition(position);
    transform().SetRotation({});
    transform().SetLocalScale(Vec3(1));
    object().SetActive(true);

    PlaySoundIfDue();
    for (ParticleSystem* emitter : particle) {
        emitter->Stop();
        emitter->Clear();
        emitter->Play();
    }
}

void FX_Effect::Hide() {
    follow = nullptr;
    object().SetActive(false);
}

void FX_Effect::Follow(Object& leader) {
    follow = leader;
    offset = transform().Position() - leader.transform().Position();
}

void FX_Effect::DieDown(float seconds) {
    object().SetParent(nullptr);
    endTime = Time::Now() + seconds;
    for (ParticleSystem* emitter : particle) emitter->Stop();
}

void FX_Effect::PlaySoundIfDue() {
    if (Time::Now() < soundTime) return;
    soundTime = kInfinity;
    SoundManager::Play(sound, &object());
}

void FX_Effect::Update() {
    if (Time::Now() >= endTime) return Hide();
    PlaySoundIfDue();
    if (follow) {
        transform().SetPosition(follow->transform().Position() + offset);
    } else if (speed != Vec3()) {
        transform().Move(speed * Time::Delta());
        speed *= Clamp01(1 - 2 * Time::Delta());
    }
}

void FX_Manager::Init() {
    if (instance) return;
    instance = Object::Create("FX Manager").Add<FX_Manager>();
    // What the effects draw with is readied at once, so that the first of them does not stall the frame that shows it.
    std::vector<MaterialPtr> materials;
    for (const std::string_view folder : {"FX/", "Particles/"}) {
        for (const ResourceFile* file : Resources::List(eResource::materials, folder))
            materials.push_back(Material::Find(file->key));
    }
    Graphics::Ready(materials);
    // So are their templates read, which the first of each kind would otherwise spend some 2 ms of its frame on.
    for (const ResourceFile* file : Resources::List(eResource::templates, "FX/")) Resources::Parsed(*file);
}

FX_Effect* FX_Manager::Get(eFX kind, const Vec3& position, const Vec3& drift) {
    if (kind <= eFX::none || kind >= eFX::num) return nullptr;
    Init();
    FX_Effect* effect = instance->FindFree(kind);
    if (effect) effect->Show(position, drift);
    return effect;
}

FX_Effect* FX_Manager::FindFree(eFX kind) {
    std::vector<Ref<FX_Effect>>& pool = data[ToInt(kind)];
    // Smoke can be destroyed along with the plane that it hangs under.
    std::erase_if(pool, [](const FX_Effect* effect) { return !effect; });
    for (FX_Effect* effect : pool) {
        if (effect->Hidden()) return effect;
    }
    if (pool.size() == arraySize) return nullptr;

    const Object* made = Templates::Place(fmt::format("FX/FX_{}", ToInt(kind)), {&object()});
    return made ? pool.emplace_back(made->Get<FX_Effect>()).Get() : nullptr;
}

}  // namespace dovrask
