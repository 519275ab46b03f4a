#pragma once

#include "engine/scene/object.h"
#include "flight/weapons/missile_kind.h"

namespace dovrask {

class AudioSource;
class Hull;
class Missile;

/// What all guns share: a muzzle with a flash, a rate of fire, and shots that may home on a target.
class Gun : public Component {
public:
    static void Describe(TypeBuilder<Gun>& type);

    bool CanShoot() const { return time < Time::Now(); }
    /// For the next shot only.
    void SetTarget(Object* quarry) { target = quarry; }
    Hull* GetHull() const { return hull; }

    eMissile missileType = eMissile::gun_single;
    int barrelsCount = 2;  // for the hangar only

protected:
    void PrepareFlash(Object& flash);
    /// A gun far from the camera holds its fire.
    bool IsInSight() const;
    Missile* Fire(const Transform& muzzle, const Vec3& aimPoint, Object* launcher);
    void Flash(Object& flash, float seconds);
    /// Puts the flash out when its time is up.
    void TendFlash();

    Ref<Hull> hull;
    float time = 0;  // of the next shot

private:
    Ref<Object> target;
    Ref<Object> litFlash;
    float flashEnd = 0;
};

/// A machine gun. It never runs out, but after a series of shots it is too hot to do more than stutter.
class Cannon final : public Gun {
public:
    static void Describe(TypeBuilder<Cannon>& type);

    bool Shoot(const Vec3& aimPoint = kNoAimPoint);
    bool ShootBack(const Vec3& aimPoint);
    float GetTemperature() const { return temperature; }
    void ParentBarrel(Object& carrier);

    float shootDelay = 0.8f;
    int shotsInSeries = 3;
    std::vector<Ref<Object>> barrel;  // flashes; the first is the muzzle
    float audioDist = 400;

private:
    void WhenCreated() override;
    void WhenEnabled() override { SetActive(barrel, false); }
    void Update() override;

    float Heat() const { return static_cast<float>(shots) / static_cast<float>(std::max(shotsInSeries, 1)); }
    void Rattle();
    Routine CoolDown();

    Ref<AudioSource> audios;
    float audioTime = -1;
    int shots = 0;
    float temperature = 0;
};

/// A plane's heavy cannon, with a magazine that only a trip to the base refills.
class Cannon20mm final : public Gun {
public:
    static void Describe(TypeBuilder<Cannon20mm>& type);

    static constexpr float shootDelay = 0.25f;

    bool Shoot(const Vec3& aimPoint = kNoAimPoint);
    bool HasAmmo() const { return ammo > 0; }
    bool NeedReload() const { return ammo == 0 && maxAmmo > 0; }
    void Reload() { ammo = maxAmmo; }

    int ammo = 500;
    int caliber = 20;
    Ref<Object> barrel;

private:
    void WhenCreated() override;
    void WhenEnabled() override { SetActive(barrel, false); }
    void WhenStarted() override;
    void Update() override { TendFlash(); }

    int maxAmmo = 0;
};

}  // namespace dovrask
