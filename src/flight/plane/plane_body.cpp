/*
 * Runs an aircraft from its set-up to its end. In a mission, Update checks the player's team for
 * crashes, animates the model, then flies one step with the stick that SetJoystick or
 * SetJoystickPlayer left in FlightState. A plane that is shot down ends through Dead, one that
 * strikes the ground through Bum, and a kamikaze explodes either way. The dead flag turns Fly from
 * steering to falling. The engine sound runs beside this in its own routine.
 */
#include "flight/plane/plane_body.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/effects/fx_manager.h"
#include "flight/plane/plane_destroyed.h"
#include "flight/plane/plane_smoke.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/sound_manager.h"
#include "flight/weapons/cannon.h"
#include "flight/weapons/missile.h"
#include "foundation/settings/mui_data.h"
#include "ui/fade.h"
#include "world/forest/tree_collision.h"

namespace dovrask {
namespace {

constexpr int kSpeedCap = 150;
constexpr float kMissionSpeedShare = 0.9f;
constexpr float kGunDelay = 0.15f;
constexpr float kRotorSpeed = 600;  // degrees a second
constexpr float kAICeiling = 800;
constexpr float kProbeDepth = 2000;
constexpr float kFatalDamage = 100000;

}  // namespace

void PlaneBody::WhenCreated() {
    hull = object().Get<Hull>();
    aiPilot = object().Get<AIPilot>();
    climbAngleAI = std::min(climbAngle, 35.0f);
    if (mainBone) rig.Bind(*mainBone, rotorFast);
    if (cannon) cannon->shootDelay = kGunDelay;
}

void PlaneBody::WhenStarted() {
    // A type's speed of 200 is cut to 150 and then flies at 135; outside a mission the figure
    // stays as it is.
    if (Sortie::on) maxSpeed = static_cast<int>(static_cast<float>(std::min(maxSpeed, kSpeedCap)) * kMissionSpeedShare);
    speed = static_cast<float>(maxSpeed);

    // The list is taken before the roll node exists, so the node is not attached to itself. The
    // bank then turns what hangs below the node, not the plane's own transform.
    const std::vector<Object*> parts = object().Children();
    rollNode = Object::Create("Roll", &object());
    for (Object* part : parts) part->AttachTo(rollNode);

    audios = object().Get<AudioSource>();
    if (audios) Run(RunEngine());
    PlaneManager::Add(*this);
    Run(DressForScene());
}

Routine PlaneBody::DressForScene() {
    co_await NextFrame();
    rollSpeed = static_cast<float>(std::max(turnSpeed, 9));
    if (Sortie::on) {
        SetActive(wheels, false);
        SetActive(rotorFast, true);
    } else {
        rig.HideRotors();
        SetActive(flyWare, false);
    }
}

bool PlaneBody::IsCurrent() const {
    return PlaneSteering::GetPlane() == this;
}

void PlaneBody::Update() {
    if (testBones) rig.TestBones();
    if (!Sortie::on || object().IsDoomed()) return;

    if (hull && hull->IsPlayerTeam()) {
        CheckForCrash();
        if (IsCurrent()) CheckForTrees();
    } else if (Sortie::missionsFlown() <= 0) {
        // Propel pulls turnMul back towards 5, so the 2.5 set here has to be renewed before each
        // Fly.
        SlowTurn(0.5f);
    }
    Animate();
    Fly();
}

void PlaneBody::CheckForCrash() {
    if (Time::Delta() <= 0) return;
    // The ray is as long as this step's flight, so that a fast plane does not skip a thin
    // obstacle: at speed 135 and 0.02 s it reaches 2.7 units.
    const auto hit = Physics::Raycast({transform().Position(), transform().Forward()}, speed * Time::Delta(),
                                      AIPilot::hullGroundLayerMask);
    if (!hit || hit->object == &object() || hit->object->Layer() == kIntangibleLayer) return;

    if (hit->object->Layer() != kHullLayer) {
        Bum();
    } else if (kamikaze) {
        Bum(hit->object);
    } else if (IsCurrent() && !dead) {
        // A teammate that the player is not flying passes through hulls; the current plane dies by
        // its hull here, not by Bum.
        hull->Hit(kFatalDamage);
        if (!hit->object->Get<PlaneBody>()) PlaneSteering::instance->OnPlaneCrashedGroundOrHull();
    }
}

void PlaneBody::CheckForTrees() {
    if (Time::Now() <= timeTree) return;
    timeTree = Time::Now() + 0.1f;
    if (!TreeCollision::Check(transform().Position())) return;
    hull->HitNoArmor(2);
    SoundManager::Play(eSoundFX::gun_hit, &object());
}

void PlaneBody::Animate() {
    if (!IsCurrent()) return rig.SpinRotors(kRotorSpeed * Time::Delta());

    rig.SpinRotors(kRotorSpeed * Time::Delta() * speed / static_cast<float>(std::max(maxSpeed, 1)));
    rig.MoveFlaps(*this, Time::Delta());
    if (audioIdleStarted) AudioPitch(1);
}

void PlaneBody::Fly() {
    const float dt = Time::Delta();
    const float height = transform().Position().y;
    if (dead) {
        FallDown(dt);
        // Planes outside the player's team get no crash check, so this is what removes them when
        // they fall.
        if (height < 0) object().Destroy();
    } else {
        Rotate(height, dt);
        rollNode->transform().SetLocalRotation(AngleAxis(Bank(), kForward));
    }

    // In life the roll stays out of the attitude, as rollNode shows the bank; a falling plane
    // spins as a whole.
    const Quat attitude = Euler(pitch, heading, dead ? roll : 0);
    const Vec3 forward = attitude * kForward;
    Propel(forward.y, dt);
    transform().Move(forward * speed * dt);
    transform().SetRotation(attitude);
}

void PlaneBody::SetJoystick(Vec2 stick) {
    // The pitch limit below lets this push through, because the nose is still up. At 800 it acts
    // before the ceiling of 900 in Rotate does.
    if (pitch < 0 && transform().Position().y > kAICeiling) stick.y = 1;
    if (stick.y > 0 ? pitch > 40 : pitch < -climbAngleAI) stick.y = 0;
    joystick = stick;
}

void PlaneBody::SetJoystickPlayer(Vec2 stick) {
    if (stick.y > 0 ? pitch > 60 : pitch < -climbAngle) stick.y = 0;
    joystick = stick;
}

float PlaneBody::GetH() {
    if (Time::Now() - lastGetHTime < 0.1f) return lastGetH;
    const Vec3 position = transform().Position();
    const auto ground = Physics::Raycast({position, kDown}, kProbeDepth, AIPilot::groundLayerMask);
    lastGetHTime = Time::Now();
    return lastGetH = ground ? position.y - ground->point.y : kProbeDepth;
}

bool PlaneBody::Shoot(const Vec3& aimPoint, const Hull* target) {
    if (!cannon) return false;
    if (target) cannon->SetTarget(&target->object());
    return cannon->Shoot(aimPoint);
}

bool PlaneBody::ShootBackCannons(const Vec3& aimPoint) {
    bool fired = false;
    // The |= evaluates its right side each time, so every gun gets its turn even after one has
    // fired; a || would stop at the first.
    for (Cannon* gun : backCannons) fired |= gun && gun->ShootBack(aimPoint);
    return fired;
}

void PlaneBody::Smoke() {
    if (smoke) smoke->Smoke1();
}

Routine PlaneBody::Dead() {
    // Only the first call goes on, so the blasts and the wreck come once.
    if (std::exchange(dead, true)) co_return;
    if (kamikaze) {
        ExplodeKamikaze(nullptr);
        co_return object().Destroy();
    }

    ShowBlast(explHit);
    if (smoke) smoke->Smoke2();
    // If a wreck takes over, this object goes at once. Otherwise the plane itself falls in Fly,
    // with further blasts after 0.9 and 1.7 s.
    if (PlaneDestroyed::SetupWreck(*this)) co_return object().Destroy();

    for (float pause : std::array{0.9f, 0.8f}) {
        co_await Seconds(pause);
        ShowBlast(eFX::planeExplosion);
    }
}

void PlaneBody::ShowBlast(eFX effect) const {
    if (FX_Effect* blast = FX_Manager::Get(effect, transform().Position(), Velocity())) {
        blast->transform().SetRotation(transform().Rotation());
    }
}

void PlaneBody::Bum(Object* struck) {
    if (IsCurrent()) PlaneSteering::instance->OnPlaneCrashedGroundOrHull();

    const Vec3 position = transform().Position();
    if (kamikaze) {
        ExplodeKamikaze(struck);
    } else if (position.y < 5) {
        FX_Manager::Get(eFX::waterBigExplosion, Level(position));
    } else {
        FX_Manager::Get(explGround, position);
    }
    if (smoke) smoke->Detatch();
    object().Destroy();
}

void PlaneBody::ExplodeKamikaze(Object* struck) {
    if (!hull) return;
    hull->SetHP(0);
    if (Missile* charge = MissileManager::Get(eMissile::bomb_kamikaze, hull)) {
        charge->SetupBomb({transform().Position(), {}, Velocity(), hull->party, &object()}, false);
        charge->Hit(struck);
    }
}

Routine PlaneBody::RunEngine() {
    audios->Stop();
    co_await Until([] { return !Fade::IsFadingIn(); });
    if (!Sortie::on) co_return;

    for (const float start = Time::Now(); Time::Now() < start + 1;) {
        AudioPitch(Time::Now() - start);
        co_await NextFrame();
    }
    // Until now Animate has left the sound alone, as its full loudness would override the ramp.
    // From here it updates the current plane every frame, while the others make do with the
    // two-second loop.
    audioIdleStarted = true;
    while (true) {
        AudioPitch(1);
        co_await Seconds(2);
    }
}

void PlaneBody::AudioPitch(float loudness) {
    if (!audios || dead) return;
    const float volume = MUI_data::GetFloat(eSlider::volumeBattle);
    // The stop is not final: a later call plays the source again once volume and time scale are
    // back up.
    if (volume <= 0.1f || Time::Scale() <= 0.5f) return audios->Stop();

    audios->pitch = Clamp(speed / static_cast<float>(std::max(maxSpeed, 1)), 0.9f, 1.3f);
    audios->volume = volume * 0.45f * loudness;
    if (!audios->IsPlaying()) audios->Play();
}

void PlaneManager::Add(PlaneBody& plane) {
    // A slot whose plane is gone is used again. With all 32 taken, the plane is not listed and
    // GetPlaneInFront does not report it.
    const auto free = std::ranges::find_if(planes, [](const PlaneBody* taken) { return !taken; });
    if (free != planes.end()) *free = plane;
}

PlaneBody* PlaneManager::GetPlaneInFront(const PlaneBody& myPlane, float range) {
    const Transform& from = myPlane.transform();
    for (PlaneBody* other : planes) {
        if (!other) continue;
        const Vec3 offset = other->transform().Position() - from.Position();
        // A cosine of 0.93 is about 21.6 degrees to each side. The first match in slot order is
        // returned, not the nearest.
        if (Length(offset) <= range && Dot(Normalized(offset), from.Forward()) > 0.93f) return other;
    }
    return nullptr;
}

}  // namespace dovrask
