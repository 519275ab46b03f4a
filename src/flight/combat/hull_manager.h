#pragma once

#include <span>

#include "flight/combat/hull.h"

namespace dovrask {

/// The register of hulls that have not been destroyed, and every choice of a target among them. "Another side" takes
/// in neutral hulls; "hostile" does not. A query without an asker finds nothing.
class HullManager {
public:
    static constexpr int kCapacity = 256;

    static void Add(Hull& hull);
    static void Remove(const Hull& hull);
    /// In no lasting order. Walk a copy while destroying hulls.
    static std::span<Hull* const> All();

    /// The hostile hull that is nearest and least beset by other pilots.
    static Hull* GetEnemyHullForAI(const Hull* asker, bool attackPlanes, bool attackVehicles, bool attackBuildings);
    static Hull* GetEnemyPlane(const Hull* asker, eRadarType shape);

    static Hull* GetNearestEnemyHull(const Hull* asker);
    static Hull* GetNearestEnemyAirHull(const Hull* asker);
    static Hull* GetNearestEnemyGroundHull(const Hull* asker);
    static float GetNearestEnemyAirHullDistSqr(const Hull* asker);
    /// What the player's aim would lock on to.
    static Hull* GetEnemyNearScreenCenter(float range);

    static int GetEnemyBaloonsCount(const Hull* asker);
    static int CountEnemy();
    static int CountNonObjectiveEnemy();

    /// Splash damage, to every side alike.
    static void HitAllInRange(const Missile* missile, const Vec3& center, float damage, float range,
                              const Hull* spared);
};

}  // namespace dovrask
