#pragma once

#include <array>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace dovrask {

/// The live colliders, in a tree of bounds for each layer. Those that move are filed again by the next cast.
class ColliderIndex {
public:
    static ColliderIndex& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteChange(Collider& collider);

    /// Shortens the sweep to the nearest collider on these layers, and returns that one.
    Collider* Trace(Sweep& sweep, LayerMask layers);

private:
    void File(Collider& collider);
    void Unfile(Collider& collider);
    static void Descend(const btDbvtNode& node, Sweep& sweep, Collider*& nearest);

    std::array<btDbvt, 32> trees;
    std::vector<Collider*> changed;
    std::vector<Collider*> pliable;
};

}  // namespace dovrask
