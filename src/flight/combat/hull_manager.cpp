/*
 * Keeps a fixed array of registered hulls and answers questions about targets by walking it. The
 * filled slots are the first num of them; Add and Remove keep it so, and the queries rely on it.
 * Pilots get a target by a score of distance and attackers, the nearest-hull queries compare
 * squared distances, and the player's aim searches a cone ahead of the camera, then casts rays to
 * pass over hidden targets. Splash damage walks a copy, as a hit can change the array underway.
 */
#include "flight/combat/hull_manager.h"

#include <array>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "flight/ai/ai_pilot.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"

namespace dovrask {
namespace {

using Roll = std::array<Hull*, HullManager::kCapacity>;

// Every hull takes itself off before it is destroyed, so plain pointers will do.
Roll data;
// Slots from num onwards can still hold pointers to hulls that were removed, so they must not be
// read.
int num = 0;

Vec3 PositionOf(const Hull& hull) {
    return hull.transform().Position();
}

// A hull is never on another side than itself, which keeps the asker out of its own queries.
bool IsOtherSide(const Hull& hull, const Hull& asker) {
    return hull.party != asker.party;
}

bool IsHostile(const Hull& hull, const Hull& asker) {
    return hull.party != eParty::none && IsOtherSide(hull, asker);
}

/// The hull with the lowest score among those that qualify. Starting at a random place spreads ties over the targets.
Hull* Best(const Hull* asker, auto qualifies, auto score) {
    if (!asker) return nullptr;
    Hull* best = nullptr;
    int lowest = 0;
    // With no hulls the loop does not run, so the remainder by a num of zero is never taken.
    const int start = Random::Range(0, num);
    for (int i = 0; i < num; ++i) {
        Hull& hull = *data[(start + i) % num];
        if (!qualifies(hull)) continue;
        if (const int points = score(hull); !best || points < lowest) {
            best = &hull;
            lowest = points;
        }
    }
    return best;
}

/// Each pilot who is on a target already makes it count as 1200 further away.
Hull* LeastBeset(const Hull* asker, auto qualifies) {
    return Best(
        asker, [&](const Hull& hull) { return IsHostile(hull, *asker) && qualifies(hull); },
        [&](const Hull& hull) {
            // Distance counts in whole steps of 600. A hull 1500 away with one attacker scores 2 +
            // 2 = 4 and ties with a free one 2900 away, which scores 0 + 4; a free one 3000 away
            // scores 5 and loses to both.
            return 2 * hull.GetAttackersCnt() + static_cast<int>(Distance(PositionOf(hull), PositionOf(*asker)) / 600);
        });
}

struct Neighbour {
    Hull* hull = nullptr;
    float distanceSquared = 0;
};

// When nothing qualifies, the hull is null and the distance is still reach squared. A hull exactly
// at the reach does not count.
Neighbour Nearest(const Hull* asker, float reach, auto qualifies) {
    Neighbour nearest{nullptr, reach * reach};
    if (!asker) return nearest;
    for (Hull* hull : HullManager::All()) {
        // Callers pass either a lambda or a pointer to a member function of Hull, and std::invoke
        // takes both.
        if (!IsOtherSide(*hull, *asker) || !std::invoke(qualifies, *hull)) continue;
        const float distanceSquared = SqrLength(PositionOf(*hull) - PositionOf(*asker));
        if (distanceSquared < nearest.distanceSquared) nearest = {hull, std::trunc(distanceSquared)};
    }
    return nearest;
}

/// The hull most squarely ahead, and the one that it displaced.
struct Sighting {
    Hull* best = nullptr;
    Hull* runnerUp = nullptr;
    float lead = 0;  // of the best's cosine over the runner-up's
    float distance = 0;
};

Sighting LookAhead(const Transform& eye, float range, float cosine, auto qualifies) {
    Sighting sighting;
    for (Hull* hull : HullManager::All()) {
        if (!qualifies(*hull)) continue;
        const Vec3 offset = PositionOf(*hull) - eye.Position();
        const float alignment = Dot(Normalized(offset), eye.Forward());
        if (alignment <= cosine || Length(offset) > range) continue;
        // The bar rises to each new best, so lead is measured against the previous best, or
        // against the cone's edge for the first hull. With a bar of 0.86, hulls at 0.90 and then
        // 0.97 give a lead of 0.04, then 0.07 with the first as runner-up.
        sighting = {hull, sighting.best, alignment - cosine, Length(offset)};
        cosine = alignment;
    }
    return sighting;
}

std::optional<CastHit> LookAt(const PlaneBody& from, const Hull& target, float distance) {
    const Vec3 eye = from.transform().Position();
    return Physics::Raycast({eye, PositionOf(target) - eye}, distance,
                            target.IsPlane() ? AIPilot::groundLayerMask : AIPilot::hullGroundLayerMask);
}

/// Of two targets that lie close together in the view, the one that is not hidden.
Hull* PickVisible(const Sighting& sighting, const PlaneBody& player) {
    const auto block = LookAt(player, *sighting.best, sighting.distance + 100);
    // The best counts as visible if the ray meets nothing, the player's own plane, the target
    // itself, or something at least 10 beyond the target's distance.
    if (!block || block->object == &player.object() || Hull::Get(*block->object) == sighting.best ||
        block->distance >= sighting.distance + 10) {
        return sighting.best;
    }
    if (!sighting.runnerUp) return nullptr;
    const auto seen = LookAt(player, *sighting.runnerUp, sighting.distance + 200);
    return seen && Hull::Get(*seen->object) == sighting.runnerUp ? sighting.runnerUp : nullptr;
}

int Count(auto qualifies) {
    return static_cast<int>(std::ranges::count_if(HullManager::All(), [&](Hull* hull) { return qualifies(*hull); }));
}

}  // namespace

void HullManager::Add(Hull& hull) {
    // A hull that finds the register full is left out, so no query returns it; removing it later
    // does nothing.
    if (num == kCapacity) return Log::Error("Too many hulls?");
    data[num++] = &hull;
}

void HullManager::Remove(const Hull& hull) {
    const auto end = data.begin() + num;
    // The last hull fills the gap: taking B from A, B, C, D leaves A, D, C. This keeps the filled
    // slots together without shifting the rest.
    if (const auto slot = std::find(data.begin(), end, &hull); slot != end) *slot = data[--num];
}

std::span<Hull* const> HullManager::All() {
    return std::span(data).first(num);
}

Hull* HullManager::GetEnemyHullForAI(const Hull* asker, bool attackPlanes, bool attackVehicles, bool attackBuildings) {
    return LeastBeset(asker, [&](const Hull& hull) {
        return (attackPlanes && hull.IsPlane()) || (attackVehicles && hull.IsVehicle()) ||
               (attackBuildings && hull.IsBuildingOrShip());
    });
}

Hull* HullManager::GetEnemyPlane(const Hull* asker, eRadarType shape) {
    return LeastBeset(asker, [&](const Hull& hull) { return hull.IsPlane() && hull.radarType == shape; });
}

Hull* HullManager::GetNearestEnemyHull(const Hull* asker) {
    return Nearest(asker, 10000, [](const Hull&) { return true; }).hull;
}

Hull* HullManager::GetNearestEnemyAirHull(const Hull* asker) {
    return Nearest(asker, 10000, &Hull::IsPlane).hull;
}

Hull* HullManager::GetNearestEnemyGroundHull(const Hull* asker) {
    return Nearest(asker, 10000, &Hull::IsOnGround).hull;
}

// Gives 20000 squared, not zero, if there is no such plane or no asker.
float HullManager::GetNearestEnemyAirHullDistSqr(const Hull* asker) {
    return Nearest(asker, 20000, &Hull::IsPlane).distanceSquared;
}

Hull* HullManager::GetEnemyNearScreenCenter(float range) {
    if (!PlaneCamera::t) return nullptr;
    const bool beginner = Sortie::missionsFlown() < 5;
    const Sighting sighting =
        LookAhead(PlaneCamera::t->transform(), beginner ? 2 * range : range, beginner ? 0.7f : 0.86f,
                  [](const Hull& hull) { return hull.party == eParty::enemy && hull.type != eHull::building; });
    const PlaneBody* player = PlaneSteering::GetPlane();
    // A lone hull well inside a beginner's cone skips the visibility test: at a cosine of 0.95 its
    // lead is 0.95 - 0.7 = 0.25. In the narrower cone a lead cannot exceed 0.14, so the test is
    // made whenever there is a player's plane.
    return sighting.best && sighting.lead < 0.2f && player ? PickVisible(sighting, *player) : sighting.best;
}

int HullManager::GetEnemyBaloonsCount(const Hull* asker) {
    return Count([&](const Hull& hull) { return asker && hull.type == eHull::baloon && IsOtherSide(hull, *asker); });
}

int HullManager::CountEnemy() {
    return Count([](const Hull& hull) { return hull.party == eParty::enemy && hull.IsAlive(); });
}

int HullManager::CountNonObjectiveEnemy() {
    return Count([](const Hull& hull) { return hull.party == eParty::enemy && !hull.isObjective; });
}

void HullManager::HitAllInRange(const Missile* missile, const Vec3& center, float damage, float range,
                                const Hull* spared) {
    // A kill reorders the register.
    const Roll victims = data;
    for (Hull* hull : std::span(victims).first(num)) {
        // Damage falls with the sixth power of distance over range, so it stays nearly full until
        // close to the edge: 100 points give about 98 at half the range and 47 at nine tenths. A
        // range of zero hits nobody, as q is then infinite or not a number.
        const float q = SqrLength(PositionOf(*hull) - center) / (range * range);
        if (hull != spared && q < 1) hull->Hit2(missile, (1 - q * q * q) * damage);
    }
}

}  // namespace dovrask
