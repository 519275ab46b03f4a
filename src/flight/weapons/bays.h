#pragma once

#include "engine/scene/object.h"
#include "flight/weapons/missile.h"

namespace dovrask {

class PlaneBody;

/// What bomb bays, torpedo bays and rocket rails share: slots with bodies hung on them, and a pause between releases.
class Bay : public Component {
public:
    static void Describe(TypeBuilder<Bay>& type);

    std::vector<Ref<Object>> slots;

protected:
    /// A projectile for the next release, unless it is too soon or there is none.
    Missile* Take(eMissile kind, int left, float pause);
    /// From the slot or, without one, from the plane; at the plane's speed.
    Missile::Launch LaunchFrom(const Object* slot) const;
    Object* SlotFor(int index) const { return slots.empty() ? nullptr : slots[index % slots.size()].Get(); }
    Object* Hang(eMissile kind, Object& slot);
    void RemoveBody(size_t index);
    void ClearBodies();

    bool IsOnPlayersPlane() const;
    /// In a mission only the planes of the player's own hangar carry rockets and torpedoes.
    bool IsIssued() const;

    std::vector<Ref<Object>> dummies;

private:
    float time = 0;  // of the next release
};

/// One way to arm a plane. With the kind `torpedo`, `bombs` counts torpedoes.
struct Loadout {
    static void Describe(TypeBuilder<Loadout>& type);

    eMissile bombType = eMissile::bombMed;
    int bombs = 5;
    int rockets = 0;
    Ref<Object> hookObject;  // the racks that go with it
};

/// A plane's bombs and its choice of loadouts. Slot 0 is for a single bomb; more than one hang from slot 1 on.
class BombBay final : public Bay {
public:
    static void Describe(TypeBuilder<BombBay>& type);

    void LoadBombs(int index);
    void Reload() { LoadBombs(loadoutID); }
    void FillBombs();
    bool DropBomb(bool diveMode = false);
    bool HasBombs() const { return bombs > 0; }
    bool HasMaxBombs() const { return maxBombs > 0; }
    bool NeedReload() const { return bombs == 0 && maxBombs > 0; }

    eMissile bombType = eMissile::bombMed;
    bool diveBomber = false;
    int bombs = 5;
    float delay = 1;
    int kg = 500;
    std::vector<Loadout> loadout;

private:
    void WhenStarted() override { Run(FillSoon()); }
    Routine FillSoon();

    int loadoutID = -1;
    int maxBombs = 0;
};

class TorpedoBay final : public Bay {
public:
    static void Describe(TypeBuilder<TorpedoBay>& type);

    /// Shows the torpedoes, and takes their number as a full load.
    void Fill();
    void Reload() { torpedos = maxTorp; }
    bool DropTorpedo();
    bool HasTorpedo() const { return torpedos > 0; }
    bool NeedReload() const { return torpedos == 0 && maxTorp > 0; }

    eMissile rocketType = eMissile::torpedo;
    int torpedos = 1;
    std::vector<Ref<Object>> slotsBase;  // where they are shown in the hangar
    float delay = 1;

private:
    void WhenStarted() override { Run(FillSoon()); }
    Routine FillSoon();

    int maxTorp = 0;
};

class RocketBay final : public Bay {
public:
    static void Describe(TypeBuilder<RocketBay>& type);

    static constexpr float delay = 0.2f;

    /// Shows the rockets, and takes their number as a full load.
    void FillRockets();
    void Reload() { rockets = maxRockets; }
    bool LaunchRocket(const Vec3& aimPoint) { return Launch(aimPoint, delay); }
    bool LaunchRocketAI(const Vec3& aimPoint) { return Launch(aimPoint, 5 * delay); }
    bool HasRocket() const { return rockets > 0; }
    bool NeedReload() const { return rockets == 0 && maxRockets > 0; }

    eMissile rocketType = eMissile::rocket;
    int rockets = 5;

private:
    void WhenStarted() override { Run(FillSoon()); }
    Routine FillSoon();
    bool Launch(const Vec3& aimPoint, float pause);

    int maxRockets = 0;
};

}  // namespace dovrask
