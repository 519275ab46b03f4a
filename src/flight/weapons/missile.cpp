/*
 * Flies pooled projectiles from launch to strike. MissileManager::Get hands out a hidden Missile,
 * and one of the Setup methods must then place and show it through Start. From there Update
 * steers, traces ahead and moves it each frame, until a strike, the shore or the end of its
 * lifetime hides it, which also returns it to the pool. Hit decides who is damaged, and the Show
 * methods choose the effect.
 */
#include "flight/weapons/missile.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull_manager.h"
#include "flight/effects/fx_manager.h"
#include "flight/plane/plane_body.h"
#include "flight/sortie.h"

namespace dovrask {
namespace {

constexpr float kDropLifetime = 1000;
constexpr float kTorpedoRun = 90;  // seconds
constexpr float kWaterLine = 5;

/// The first American fighter's six guns would be too much for the first missions.
float BeginnersShare(eMissile kind, const Hull* launcher) {
    if (kind != eMissile::gun_6_special_F4F || !launcher || launcher->party != eParty::friend_) return 1;
    return Sortie::missionsFlown() < 20 ? 0.6f : Sortie::missionsFlown() < 30 ? 0.75f : 1;
}

}  // namespace

void Missile::Describe(TypeBuilder<Missile>& type) {
    type.Field("expl", &Missile::expl)
        .Field("explTimeOut", &Missile::explTimeOut)
        .Field("explGround", &Missile::explGround)
        .Field("explWater", &Missile::explWater)
        .Field("speed", &Missile::speed)
        .Field("range", &Missile::range)
        .Field("damage", &Missile::damage)
        .Field("bullets", &Missile::bullets)
        .Field("hitRange", &Missile::hitRange)
        .Field("radius", &Missile::radius)
        .Field("bomb", &Missile::bomb)
        .Field("torpedo", &Missile::torpedo)
        .Field("dummy", &Missile::dummy)
        .Field("smoke", &Missile::smoke);
}

void Missile::Validate(Findings& findings) const {
    findings.Require(dummy && speed > 0, "a projectile needs a dummy and a speed");
    // TraceSphere follows the heading at the set speed and ignores vSpeed, which is what carries a
    // falling bomb or torpedo.
    findings.Require(radius == 0 || !(bomb || torpedo || hitRange > 0), "only direct fire can have a radius");
    findings.Require(!bomb || hitRange > 0, "a bomb needs a hitRange");
}

void Missile::Start(const Launch& launch, float lifetime) {
    myPlane = launch.launcher;
    const PlaneBody* plane = myPlane ? myPlane->Get<PlaneBody>() : nullptr;
    shootByPlayer = plane && plane->IsCurrent();
    party = launch.party;
    vSpeed = launch.velocity;
    time = Time::Now() + lifetime;
    // Slots are reused, so the last flight's target and water state must not linger.
    target = nullptr;
    inWater = false;

    transform().SetPosition(launch.position);
    transform().SetRotation(launch.rotation);
    SetActive(dummy, true);
    SetActive(smoke, !torpedo);
    object().SetActive(true);
}

void Missile::Setup(const Launch& launch) {
    // The default range of 600 at speed 200 gives 3 s. The launcher's velocity does not count
    // here, though it changes the distance covered.
    Start(launch, speed > 0 ? range / speed : 0);
    // Start must come first: it sets the rotation behind Forward and overwrites vSpeed.
    vSpeed += transform().Forward() * speed;
}

void Missile::SetupBomb(const Launch& launch, bool diving) {
    Start(launch, kDropLifetime);
    flyForward = diving;
}

void Missile::SetupTorpedo(const Launch& launch) {
    Start(launch, kDropLifetime);
    // Makes the first GetGroundH cast a ray instead of returning a height from the slot's last
    // run.
    lastGetHTime = -kInfinity;
}

void Missile::Update() {
    if (Time::Delta() == 0) return;
    const bool expired = Time::Now() > time;
    // An expired missile still gets this last frame of steering and tracing, so it can strike
    // before it is hidden.
    if (expired) FX_Manager::Get(explTimeOut, transform().Position());

    Steer();
    if (Hidden()) return;
    if (radius > 0) {
        TraceSphere();
    } else {
        TraceRay();
    }
    transform().Move(vSpeed * Time::Delta());
    if (expired) Hide();
}

void Missile::Steer() {
    if (bomb) {
        // In a dive the speed grows along the path, from 100 to 200 in half a second, and the
        // direction stays; otherwise the pull is downward.
        vSpeed += (flyForward ? Normalized(vSpeed) : kDown) * kBombGravity * Time::Delta();
        transform().LookAlong(vSpeed);
    } else if (torpedo) {
        MoveTorpedo();
    } else if (target) {
        transform().LookAt(target->transform().Position());
        vSpeed = transform().Forward() * speed;
    }
}

void Missile::MoveTorpedo() {
    const float bed = GetGroundH();
    const Vec3 position = transform().Position();
    if (!inWater) {
        vSpeed.y -= 98 * Time::Delta();
        if (position.y >= bed) return;

        inWater = true;
        transform().SetPosition(Level(position));
        transform().LookAlong(Level(transform().Forward()));
        vSpeed = Level(transform().Forward()) * speed;
        // The run has its own time limit, counted from the water entry and replacing that of the
        // drop.
        time = Time::Now() + kTorpedoRun;
        SetActive(smoke, true);
    }
    // Also checked in the frame of entry, so a torpedo dropped over land bursts there at once.
    if (bed > 1) {
        transform().SetPosition(Level(position) + kUp * bed);
        ShowMiss();
        Hide();
    }
}

float Missile::GetGroundH() {
    if (Time::Now() - lastGetHTime < 0.5f) return lastGetH;
    constexpr float kAbove = 2000;
    const auto bed =
        Physics::Raycast({Level(transform().Position()) + kUp * kAbove, kDown}, kAbove, AIPilot::groundLayerMask);
    lastGetHTime = Time::Now();
    return lastGetH = bed ? bed->point.y : 0;
}

void Missile::TraceRay() {
    const Vec3 position = transform().Position();
    // A torpedo minds the ground by itself: set down on the sea's surface by a hit, it would never sink into it.
    const LayerMask solid = torpedo ? AIPilot::hullLayerMask : AIPilot::hullGroundLayerMask;
    // The ray is twice as long as the coming move, 8 against 4 at speed 200 and 0.02 s, so the
    // stretches of successive frames overlap.
    if (const auto hit = Physics::Raycast({position, vSpeed}, 2 * Length(vSpeed) * Time::Delta(), solid)) {
        transform().SetPosition(hit->point);
        if (hit->object != myPlane) Hit(hit->object);
    } else if (position.y < -3) {
        Hit(nullptr);
    }
}

void Missile::TraceSphere() {
    const auto girth = static_cast<float>(radius);
    const Vec3 forward = transform().Forward();
    // Starting one radius ahead, the sphere's back just touches the missile, so nothing behind it
    // is struck.
    const Ray path{transform().Position() + forward * girth, forward};
    const auto hit = Physics::SphereCast(path, girth, speed * Time::Delta(), AIPilot::hullGroundLayerMask);
    if (!hit) return;
    transform().SetPosition(hit->point);
    Hit(hit->object);
}

void Missile::Hit(Object* struck) {
    Hull* hull = struck ? struck->Get<Hull>() : nullptr;
    if (torpedo) return HitTorpedo(hull);

    if (hitRange > 0) {
        if (hull) hull->Hit2(this, damage);
        HullManager::HitAllInRange(this, transform().Position(), damage, hitRange, hull);
        ShowMiss();
    } else if (!hull) {
        ShowMiss();
    } else if (hull->party == party) {
        // Without Hide the missile flies on past hulls of its own side.
        return;
    } else {
        ShowHitOn(*hull);
        // With damage 100 and bullets 4 the hull takes four strikes of 100, not one of 400.
        for (int i = 0; i < bullets; ++i) hull->Hit2(this, damage);
    }
    Hide();
}

void Missile::HitTorpedo(Hull* hull) {
    // Ground and friends do not stop a torpedo here; MoveTorpedo ends its run at the shore.
    if (!hull || hull->party == party) return;
    hull->Hit2(this, damage);
    ShowHitOn(*hull);
    Hide();
}

void Missile::ShowHitOn(const Hull& hull) const {
    if (expl == eFX::none) return ShowMiss();
    if (!hull.plane) return static_cast<void>(FX_Manager::Get(expl, transform().Position()));

    // A plane's collider is far bigger than its skin, so the sparks are put on the plane itself.
    Vec3 scatter{Random::Range(-2.0f, 2.0f), 0, -2.5f};
    scatter.y = Random::Range(-2.0f, 2.0f);
    // The offset is in the missile's own axes: 2.5 back along its flight puts the sparks on the
    // side it came from.
    if (FX_Effect* sparks =
            FX_Manager::Get(expl, hull.transform().Position() + transform().DirectionToWorld(scatter))) {
        sparks->transform().SetRotation(hull.transform().Rotation());
        // They are made to be seen from afar, and would blind the player from close by.
        if (hull.plane->IsCurrent()) sparks->transform().SetLocalScale(Vec3(0.3f));
        sparks->Follow(hull.object());
    }
}

void Missile::ShowMiss() const {
    const Vec3 position = transform().Position();
    if (object().Layer() == kHullLayer && expl != eFX::none) {
        FX_Manager::Get(expl, position);
    } else {
        // At height 3 a kind with explWater splashes; one without it, or a strike at height 5 or
        // more, shows explGround.
        FX_Manager::Get(position.y < kWaterLine && explWater != eFX::none ? explWater : explGround, position);
    }
}

void MissileManager::Init() {
    if (instance) return;
    instance = Object::Create("Missile Manager").Add<MissileManager>();
    instance->data.reserve(arraySize);
}

const Missile* MissileManager::TemplateOf(eMissile kind) {
    Init();
    Ref<Missile>& known = instance->templates.at(ToInt(kind));
    // Kinds count from 0 and templates from 1, so gun_single, number 1, loads Missile_2. A failed
    // search is not remembered and runs again on the next call.
    if (!known) known = Templates::Find<Missile>(fmt::format("MISSILES/Missile_{}", ToInt(kind) + 1));
    if (!known) Log::ErrorOnce("There is no template MISSILES/Missile_{}", ToInt(kind) + 1);
    return known;
}

Missile* MissileManager::Get(eMissile kind, const Hull* launcher) {
    const Missile* original = TemplateOf(kind);
    if (!original) return nullptr;
    for (Missile* missile : instance->data) {
        // It is returned still hidden, so it must be set up before the same kind is asked for
        // again, or the same missile comes back.
        if (missile && missile->type == kind && missile->Hidden()) return missile;
    }
    // Slots do not change their kind, so a full pool can refuse one kind while missiles of another
    // lie idle.
    if (instance->data.size() == arraySize) {
        Log::ErrorOnce("Missile not found: {}", ToInt(kind));
        return nullptr;
    }

    Missile* missile = original->object().Copy({&instance->object()}).Get<Missile>();
    missile->type = kind;
    // Done once per copy, as reused slots keep their damage: repeating it would turn 100 into 60
    // and then 36.
    missile->damage *= BeginnersShare(kind, launcher);
    missile->Hide();
    instance->data.push_back(missile);
    return missile;
}

Object* MissileManager::GetDummy(eMissile kind) {
    const Missile* original = TemplateOf(kind);
    return original ? original->dummy.Get() : nullptr;
}

float MissileManager::GetSpeed(eMissile kind) {
    const Missile* original = TemplateOf(kind);
    return original ? original->speed : 0;
}

}  // namespace dovrask
