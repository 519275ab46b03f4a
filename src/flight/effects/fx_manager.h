#pragma once

#include <array>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "flight/effects/fx_kind.h"

namespace dovrask {

enum class eSoundFX;

/// An explosion, a hit or a trail of smoke from the pool. It is free while it is hidden.
class FX_Effect final : public Component {
public:
    static void Describe(TypeBuilder<FX_Effect>& type);

    /// The drift dies away within a second or two.
    void Show(const Vec3& position, const Vec3& drift);
    void Hide();
    bool Hidden() const { return !object().IsActiveSelf(); }
    /// Keeps its present offset from the object.
    void Follow(Object& leader);
    /// Stops emitting where it is, and returns to the pool once so many seconds have passed.
    void DieDown(float seconds);

private:
    void WhenCreated() override { Hide(); }
    void Update() override;
    void PlaySoundIfDue();

    float lifeTime = 2;
    eSoundFX sound{};
    float soundDelay = 0;
    std::vector<Ref<ParticleSystem>> particle;

    Vec3 speed;
    Ref<Object> follow;
    Vec3 offset;
    float soundTime = kInfinity;
    float endTime = 0;
};

/// The scene's pool of effects.
class FX_Manager final : public Component {
public:
    static constexpr int arraySize = 128;  // of each kind

    /// Readies the templates, pictures and drawing programs of every effect.
    static void Init();
    /// Shows an effect, unless all of its kind are busy. The caller may move it or hang it under something.
    static FX_Effect* Get(eFX kind, const Vec3& position, const Vec3& drift = {});

private:
    FX_Effect* FindFree(eFX kind);

    static inline Ref<FX_Manager> instance;
    std::array<std::vector<Ref<FX_Effect>>, ToInt(eFX::num)> data;
};

}  // namespace dovrask
