#pragma once

#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "records/player.h"
#include "support/game_test.h"

namespace dovrask {

/// Starts a mission over the sea. `group` lists the player's planes, and `others` the rest of the scene.
inline PlaneBody& TakeOff(std::string_view group = "{from: Range/Plane, at: [0, 400, 0]}",
                          std::string_view others = "") {
    Stage(fmt::format(R"(
- from: Range/Sea
- from: Flight/View
- {{from: UI/Rig, with: {{fadeIn: false}}, children: [{{from: Flight/Interface, with: {{home: range}}}}]}}
- {{name: Group, ProvingGround: ~, children: [{}]}}
{})",
                      group, others));
    Step(3);
    return *PlaneSteering::GetPlane();
}

template <class T = Hull>
T& Named(std::string_view name) {
    return *Scene::Find(name)->Get<T>();
}

/// Steps until the condition holds, and gives the seconds that it took; infinity if `limit` was not enough.
float SecondsUntil(auto condition, float limit) {
    for (const float start = Time::Now(); Time::Now() - start < limit; Step()) {
        if (condition()) return Time::Now() - start;
    }
    return kInfinity;
}

}  // namespace dovrask
