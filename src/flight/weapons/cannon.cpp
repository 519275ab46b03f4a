/*
 * Fires two kinds of gun on a shared base, which times the muzzle flash, obtains the projectile
 * and points it. Cannon has no magazine but heats up: Shoot raises its shot count and the CoolDown
 * routine lowers it again. Cannon20mm spends ammo that Reload restores. Both set the time of the
 * next shot before checking the distance to the camera, so a gun out of sight waits out its delay
 * but uses up neither heat nor ammo.
 */
#include "flight/weapons/cannon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/effects/small_effects.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/sound_manager.h"
#include "flight/weapons/missile.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

constexpr float kSightRange = 1500;
/// An overheated gun fires this many times more slowly.
constexpr float kStutter = 8;

}  // namespace

void Gun::Describe(TypeBuilder<Gun>& type) {
    type.Field("missileType", &Gun::missileType).Field("barrelsCount", &Gun::barrelsCount);
}

void Gun::PrepareFlash(Object& flash) {
    flash.SetActive(false);
    if (!flash.Get<BarrelFireRotator>()) flash.Add<BarrelFireRotator>();
}

bool Gun::IsInSight() const {
    // With no camera there is nothing to measure from, and the gun counts as in sight.
    return !PlaneCamera::t || Distance(PlaneCamera::t->transform().Position(), transform().Position()) <= kSightRange;
}

Missile* Gun::Fire(const Transform& muzzle, const Vec3& aimPoint, Object* launcher) {
    // Taken before the projectile is requested, so the target is used up even if none is
    // available.
    Object* quarry = std::exchange(target, nullptr);
    Missile* shot = MissileManager::Get(missileType, hull);
    if (!shot) return nullptr;
    const Quat aim = IsAimPoint(aimPoint) ? LookRotation(aimPoint - muzzle.Position(), muzzle.Up()) : muzzle.Rotation();
    shot->Setup({muzzle.Position(), aim, {}, hull ? hull->party : eParty::none, launcher});
    shot->SetTarget(quarry);
    return shot;
}

void Gun::Flash(Object& flash, float seconds) {
    flash.SetActive(true);
    litFlash = flash;
    flashEnd = Time::Now() + seconds;
}

void Gun::TendFlash() {
    // The Ref is cleared as the flash goes dark, so this runs once per flash; firing again before
    // then just moves flashEnd on.
    if (litFlash && Time::Now() >= flashEnd) std::exchange(litFlash, nullptr)->SetActive(false);
}

void Cannon::Describe(TypeBuilder<Cannon>& type) {
    type.Extends<Gun>()
        .Field("shootDelay", &Cannon::shootDelay)
        .Field("shotsInSeries", &Cannon::shotsInSeries)
        .Field("barrel", &Cannon::barrel)
        .Field("audioDist", &Cannon::audioDist);
}

void Cannon::WhenCreated() {
    hull = Hull::Get(object());
    audios = object().Get<AudioSource>();
    // Flashes are switched off between shots, so the gun's own object must not be among them or it
    // would switch itself off. Empty entries have to go before the loop below dereferences them.
    std::erase_if(barrel, [this](const Object* flash) { return !flash || flash == &object(); });
    for (Object* flash : barrel) PrepareFlash(*flash);
    time = Time::Now() + shootDelay;
    Run(CoolDown());
}

void Cannon::ParentBarrel(Object& carrier) {
    for (Object* flash : barrel) {
        if (flash && !carrier.IsInside(*flash)) flash->SetParent(&carrier);
    }
}

void Cannon::Update() {
    TendFlash();
    // Rattle moves audioTime on with each audible shot, so the sound lasts through a burst and
    // stops about 0.2 seconds after it.
    if (audios && audios->IsPlaying() && audioTime <= Time::Now()) audios->Stop();
}

bool Cannon::Shoot(const Vec3& aimPoint) {
    if (time > Time::Now()) return false;
    // With the defaults, 3 shots in a series and a delay of 0.8, the first three shots are 0.8
    // seconds apart. The fourth finds shots at 3, still fires, and makes the next wait 8 * 0.8 =
    // 6.4 seconds.
    const bool overheated = shots >= shotsInSeries;
    temperature = overheated ? 1 : Heat();
    time = Time::Now() + (overheated ? kStutter : 1) * shootDelay;
    if (!IsInSight()) return false;

    ++shots;
    Object* flash = barrel.empty() ? nullptr : barrel.front().Get();
    if (flash) Flash(*flash, 0.07f);
    // Only a gun on a plane names its hull as the launcher.
    Object* launcher = hull && hull->plane ? &hull->object() : nullptr;
    if (Missile* shot = Fire(flash ? flash->transform() : transform(), aimPoint, launcher)) {
        shot->transform().Move(shot->transform().Forward() * Random::Range(7.0f, 10.0f));
    }
    Rattle();
    return true;
}

bool Cannon::ShootBack(const Vec3& aimPoint) {
    // A target set earlier may still be waiting, since a refused shot does not use it up; it must
    // not guide this one.
    SetTarget(nullptr);
    return Shoot(aimPoint);
}

void Cannon::Rattle() {
    const float volume = MUI_data::GetFloat(eSlider::volumeBattle);
    if (!audios || volume <= 0.1f || Distance(PlaneSteering::Pos(), transform().Position()) >= audioDist) return;
    if (PlaneBody* plane = hull ? hull->plane.Get() : nullptr) {
        // The plane decides whether another gun sound may start. A refused gun leaves audioTime
        // alone, so Update soon silences it.
        if (!plane->CanPlayCannonShoot()) return;
        plane->OnPlayCannonShoot();
    }
    audioTime = Time::Now() + 0.2f;
    audios->volume = volume;
    if (!audios->IsPlaying()) audios->Play();
}

Routine Cannon::CoolDown() {
    co_await Seconds(1);
    while (true) {
        // Cooling starts only when the gun has been idle for one shootDelay beyond the moment it
        // could have fired again, and then takes off one shot per shootDelay. Steady fire
        // therefore does not cool it.
        if (shots > 0 && Time::Now() > time + shootDelay) --shots;
        temperature = Heat();
        co_await Seconds(shootDelay);
    }
}

void Cannon20mm::Describe(TypeBuilder<Cannon20mm>& type) {
    type.Extends<Gun>()
        .Field("ammo", &Cannon20mm::ammo)
        .Field("caliber", &Cannon20mm::caliber)
        .Field("barrel", &Cannon20mm::barrel);
}

void Cannon20mm::WhenCreated() {
    hull = Hull::Get(object());
    if (!barrel) return Log::Error("no barrelin 20mm cannon");
    PrepareFlash(*barrel);
}

void Cannon20mm::WhenStarted() {
    // Zeroed before maxAmmo is copied, so on a first mission Reload gives nothing and NeedReload
    // stays false.
    if (Sortie::missionsFlown() <= 0) ammo = 0;
    maxAmmo = ammo;
    time = Time::Now() + shootDelay;
}

bool Cannon20mm::Shoot(const Vec3& aimPoint) {
    if (time > Time::Now() || !HasAmmo() || !barrel) return false;
    time = Time::Now() + shootDelay;
    if (!IsInSight()) return false;

    // The round is spent even if Fire then gets no projectile.
    --ammo;
    // The test for a hull comes first so that a gun without one does not match a player without
    // one.
    if (hull && hull == PlaneSteering::GetHull()) PlaneCamera::Shake(4);
    Flash(*barrel, 0.08f);
    if (Missile* shell = Fire(barrel->transform(), aimPoint, hull ? &hull->object() : nullptr)) {
        // The shell is moved ahead along the barrel, though it flies towards the aim point.
        shell->transform().Move(barrel->transform().Forward() * 5.0f);
        SoundManager::Play(eSoundFX::cannon20mm, &shell->object());
    }
    return true;
}

}  // namespace dovrask
