/*
 * Steers a plane by ranking its concerns every frame and letting the first that applies move the
 * stick. Setup finds the plane's parts and starts the target search, which runs beside Update as a
 * routine. Messages such as a hit or a plane to avoid only set deadlines, and Update acts on them
 * until they pass. Every stick command goes through SetJoystick, which smooths it, so a concern
 * asks for a position and reaches it over several frames.
 */
#include "flight/ai/ai_pilot.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/plane/flown_plane.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"

namespace dovrask {
namespace {

constexpr float kAreaRadius = 2000;
constexpr float kLeastHeight = 30;
/// A friendly plane that has lost this share of its hit points goes home when it is hit again.
constexpr float kBadlyDamaged = 0.7f;

/// The harder a plane turns, the more often it looks where it is going.
float GroundCheckInterval(const Vec2& turnRates) {
    // The limits are exclusive: rates of 18 and 24 have length 30, which gives 0.5 seconds, not
    // 0.3.
    const float rate = Length(turnRates);
    return rate > 30 ? 0.3f : rate > 20 ? 0.5f : rate > 10 ? 0.7f : 1;
}

}  // namespace

void InitiateLayerMasks::WhenCreated() {
    AIPilot::groundLayerMask = LayerMask::Named("Ground");
    AIPilot::hullLayerMask = LayerMask::Named("Hull");
    AIPilot::hullGroundLayerMask = AIPilot::groundLayerMask | AIPilot::hullLayerMask;
}

void AIPilot::Describe(TypeBuilder<AIPilot>& type) {
    // Hull offers "WasHit" and PilotMagic offers "AvoidThisPlane" by these strings, so they must
    // be renamed together.
    type.Field("type", &AIPilot::type)
        .Method("ApplyPilots", &AIPilot::ApplyPilots)
        .Method("SetAce", &AIPilot::SetAce)
        .Method("WasHit", &AIPilot::WasHit)
        .Method("AvoidThisPlane", &AIPilot::AvoidThisPlane);
}

void AIPilot::WhenCreated() {
    plane = object().Get<PlaneBody>();
    hull = Hull::Get(object());
    bombBay = object().Get<BombBay>();
    torpedoBay = object().Get<TorpedoBay>();
    rocketBay = object().Get<RocketBay>();
    c20mm = object().Get<Cannon20mm>();
    // Leaves before FindTarget starts, because that routine uses both without checking.
    if (!plane || !hull) return SetEnabled(false);

    if (type == eAI::fighter) {
        attackPlanes = true;
    } else {
        attackVehicles = true;
        attackStructures = HasBombs();
        ++hull->flakAdd;
    }
    Run(FindTarget());
    // A time in the future puts off the first look at the ground, and the random part keeps planes
    // created together from all casting in the same frame.
    lastCheckGroundTime = Time::Now() + Random::Range(0.5f, 2.0f);
}

void AIPilot::WhenStarted() {
    if (Sortie::inBase()) SetEnabled(false);
}

void AIPilot::Update() {
    CheckGround();
    if (!hull->IsAlive() || plane->IsCurrent()) return;

    if (flyUp) {
        plane->SetTrottle(0.4f);
        return SetJoystick({0, -1});
    }
    // The start was cut to whole seconds, so leaving at 100.9 counts from 100 and the plane rearms
    // after 89.1 seconds. It can fight again in this same frame.
    if (flyReload && Time::Now() - static_cast<float>(flyReloadTime) > maxFlyReloadTime) Rearm();
    if (flyHome || flyReload) return SetJoystick({0, plane->LevellingStick()});
    if (TurnBackToArea()) return;
    if (avoidTime > Time::Now()) return AvoidPlane();
    if (evasiveTime > Time::Now()) return SetJoystick({evasiveDir, plane->LevellingStick()});
    if (!Engage()) SetJoystick({0, plane->LevellingStick(50)});
}

void AIPilot::SetJoystick(const Vec2& wanted) {
    const bool dodging = std::max(evasiveTime, avoidTime) > Time::Now();
    const float haste = flyUp ? 5.0f : dodging ? 2.0f : 1.0f;
    // The stick closes at most one unit per second, times haste. With a 0.02 second frame, going
    // from -1 towards 1 moves it 0.02, or 0.1 when flying up.
    myJoystick += glm::clamp(wanted - myJoystick, -1.0f, 1.0f) * Time::Delta() * haste;

    // In an emergency it may climb as steeply as the player.
    if (flyUp) {
        plane->SetJoystickPlayer(myJoystick);
    } else {
        plane->SetJoystick(myJoystick);
    }
}

void AIPilot::CheckGround() {
    if (Time::Now() < lastCheckGroundTime + (flyUp ? 1 : GroundCheckInterval(plane->changeDir))) return;
    lastCheckGroundTime = Time::Now();
    flyUp = IsGroundAhead() || plane->GetH() < kLeastHeight;
}

bool AIPilot::IsGroundAhead() const {
    // Looks into the turn, not just along the nose. The cast reaches two seconds of flight but at
    // least 200: speed 80 gives 200, speed 150 gives 300.
    const Vec2 turn = SqrLength(plane->changeDir) > 5 ? plane->changeDir / 3.0f : Vec2();
    const Vec3 ahead = transform().Rotation() * Euler(turn.x, turn.y, 0) * kForward;
    return Physics::SphereCast({transform().Position(), ahead}, 20, std::max(2 * plane->speed, 200.0f), groundLayerMask)
        .has_value();
}

bool AIPilot::TurnBackToArea() {
    // BombingRun sets this flag later in the frame, so it excuses the plane for the next frame
    // only. Without it a bomber could not draw off to 3000 from its target near the edge.
    if (std::exchange(disableCheckBack, false)) return false;
    const Vec3 position = Level(transform().Position());
    const Vec3 outwards = Normalized(position);
    // A nose within about 26 degrees of the centre is good enough, and the other concerns get the
    // stick back.
    if (Length(position) <= kAreaRadius || Dot(transform().Forward(), -outwards) >= 0.9f) return false;

    SetJoystick({Dot(outwards, transform().Right()) > 0 ? 0.7f : -0.7f, plane->LevellingStick()});
    plane->SetTrottle(0.7f);
    SetTarget(nullptr);
    return true;
}

void AIPilot::AvoidThisPlane(Object* other) {
    planeToAvoid = other;
    avoidTime = Time::Now() + 2.5f;
}

void AIPilot::AvoidPlane() {
    // With nobody left to avoid, the deadline is cleared so that the next frame moves on to other
    // concerns.
    if (!planeToAvoid) {
        avoidTime = 0;
        return;
    }
    const Vec3 towards = Normalized(planeToAvoid->transform().Position() - transform().Position());
    // Attack negates the sideways bearing to turn towards something; keeping its sign here turns
    // away.
    SetJoystick({5 * Dot(towards, transform().Right()), plane->LevellingStick()});
}

void AIPilot::WasHit() {
    if (!plane || !hull) return;
    if (hull->party == eParty::friend_ && hull->GetDamage() > kBadlyDamaged && !plane->IsCurrent() &&
        !plane->IsKamikaze()) {
        Radio::Message(eRadio::autoFlyingHome);
        FlyHome();
    }
    // A dodge with more than a second to run is left alone, so steady fire does not keep flipping
    // its direction.
    if (evasiveTime > Time::Now() + 1) return;

    evasiveTime = Time::Now() + Random::Range(1.8f, 2.7f);
    evasiveDir = myJoystick.x > 0 ? -1.0f : 1.0f;
    if (type == eAI::bomber) {
        evasiveTime += static_cast<float>(Random::Between(3, 4));
        evasiveDir /= 2;
    } else {
        // Throws a fighter's stick over at once instead of waiting for the smoothing: 0.5 becomes
        // -0.4.
        myJoystick.x *= -0.8f;
    }
}

bool AIPilot::CanBePlayedByPlayer(bool checkDist) const {
    return !flyReload && !flyHome && (!checkDist || Length(transform().Position()) < kCommandRange);
}

bool AIPilot::CanReload() const {
    const auto empty = [](const auto& weapon) { return weapon && weapon->NeedReload(); };
    return empty(torpedoBay) || empty(rocketBay) || empty(bombBay) || empty(c20mm);
}

bool AIPilot::HasMaxBombs() const {
    return bombBay && bombBay->HasMaxBombs();
}

bool AIPilot::HasBombs() const {
    return bombBay && bombBay->HasBombs();
}

void AIPilot::FlyReload() {
    // A repeated order changes nothing, so it cannot restart the 90 seconds.
    if (std::exchange(flyReload, true)) return;
    flyReloadTime = static_cast<int>(Time::Now());
    PlaneSteering::OnFlyReload();
}

void AIPilot::Rearm() {
    flyReload = false;
    if (torpedoBay) torpedoBay->Reload();
    if (rocketBay) rocketBay->Reload();
    if (bombBay) bombBay->Reload();
    if (torpedoBay) torpedoBay->Fill();
    if (rocketBay) rocketBay->FillRockets();
    if (c20mm) c20mm->Reload();
}

void AIPilot::FlyHome() {
    hull->immune = true;
    // Also ends the FindTarget loop, which lets go of the target on its way out.
    flyHome = true;
    flyReload = attackPlanes = attackVehicles = attackStructures = false;
}

}  // namespace dovrask
