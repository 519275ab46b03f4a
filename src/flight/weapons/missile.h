#pragma once

#include <array>

#include "engine/scene/object.h"
#include "flight/effects/fx_kind.h"
#include "flight/weapons/missile_kind.h"
#include "foundation/kinds.h"

namespace dovrask {

class Hull;

/// A burst, shell, rocket, bomb or torpedo from the pool. It is free while it is hidden.
class Missile final : public Component {
public:
    static void Describe(TypeBuilder<Missile>& type);
    void Validate(Findings& findings) const override;

    static constexpr float kBombGravity = 200;

    /// Where a projectile starts, and for whom.
    struct Launch {
        Vec3 position;
        Quat rotation;
        Vec3 velocity;
        eParty party = eParty::none;
        Object* launcher = nullptr;
    };

    void Setup(const Launch& launch);
    /// A bomb let go in a dive flies on along its path instead of falling.
    void SetupBomb(const Launch& launch, bool diving);
    void SetupTorpedo(const Launch& launch);
    void SetTarget(Object* quarry) { target = quarry; }

    /// Strikes an object, or with none the ground or the sea.
    void Hit(Object* struck);
    void Hide() { object().SetActive(false); }
    bool Hidden() const { return !object().IsActiveSelf(); }
    bool IsShootByPlayer() const { return shootByPlayer; }

    eMissile type = eMissile::gun_single;
    eFX expl = eFX::none;
    eFX explTimeOut = eFX::none;
    eFX explGround = eFX::none;
    eFX explWater = eFX::none;
    float speed = 200;
    float range = 600;
    float damage = 100;
    int bullets = 1;     // hits that one strike deals
    float hitRange = 0;  // of the splash
    int radius = 0;      // 0 for a thin ray
    bool bomb = false;
    bool torpedo = false;
    Ref<Object> dummy;  // what is seen of it
    Ref<Object> smoke;  // a torpedo's wake

private:
    void Update() override;

    void Start(const Launch& launch, float lifetime);
    void Steer();
    void MoveTorpedo();
    float GetGroundH();
    void TraceRay();
    void TraceSphere();
    void HitTorpedo(Hull* hull);
    void ShowHitOn(const Hull& hull) const;
    void ShowMiss() const;

    eParty party = eParty::none;
    Vec3 vSpeed;
    float time = 0;  // when it expires
    Ref<Object> target;
    Ref<Object> myPlane;
    bool shootByPlayer = false;
    bool flyForward = false;
    bool inWater = false;
    float lastGetHTime = 0;
    float lastGetH = 0;
};

/// The scene's pool of projectiles. A slot keeps its kind until the scene ends.
class MissileManager final : public Component {
public:
    static constexpr int arraySize = 128;

    static void Init();
    /// A free projectile, or none when the pool has run dry.
    static Missile* Get(eMissile kind, const Hull* launcher);
    /// The visible body of a kind, for bays to copy.
    static Object* GetDummy(eMissile kind);
    static float GetSpeed(eMissile kind);

private:
    static const Missile* TemplateOf(eMissile kind);

    static inline Ref<MissileManager> instance;
    std::array<Ref<Missile>, ToInt(eMissile::num)> templates;
    std::vector<Ref<Missile>> data;
};

}  // namespace dovrask
