/*
 * Keeps live colliders where a cast can find them quickly. Changes are only noted as they happen,
 * and the next Trace files them, so a collider that moves many times between casts is filed once.
 * Pliable colliders stay out of the trees and are tested one by one. The index holds plain
 * pointers, so a collider must be removed before it is destroyed.
 */
#include "engine/physics/collider_index.h"

#include "engine/scene/object.h"

namespace dovrask {
namespace {

/// A collider that moves is filed with this share of its size to spare, so that it need not be filed every frame.
constexpr float kSlack = 0.5f;

btDbvtVolume VolumeOf(const Bounds& b) {
    return btDbvtVolume::FromMM({b.min.x, b.min.y, b.min.z}, {b.max.x, b.max.y, b.max.z});
}

Bounds BoundsOf(const btDbvtVolume& volume) {
    const btVector3& low = volume.Mins();
    const btVector3& high = volume.Maxs();
    return {{low.x(), low.y(), low.z()}, {high.x(), high.y(), high.z()}};
}

}  // namespace

ColliderIndex& ColliderIndex::Get() {
    // Never destroyed, since colliders may leave it as late as the program's exit.
    static auto* index = new ColliderIndex;
    return *index;
}

void ColliderIndex::Add(Collider& collider) {
    if (collider.IsPliable()) pliable.push_back(&collider);
    NoteChange(collider);
}

void ColliderIndex::Remove(Collider& collider) {
    if (collider.IsPliable()) std::erase(pliable, &collider);
    // A pointer left in `changed` would be followed by the next Trace. The flag spares the search
    // when it is not there.
    if (std::exchange(collider.waiting, false)) std::erase(changed, &collider);
    Unfile(collider);
}

void ColliderIndex::NoteChange(Collider& collider) {
    // The flag keeps a collider from being listed twice, however often it moves.
    if (!collider.IsPliable() && !std::exchange(collider.waiting, true)) changed.push_back(&collider);
}

void ColliderIndex::File(Collider& collider) {
    collider.waiting = false;
    const Bounds bounds = collider.WorldBounds();
    const float size = Length(bounds.Size());
    const bool placed = std::isfinite(size) && std::isfinite(SqrLength(bounds.Center()));
    // This must come before `filedLayer` changes, since Unfile uses it to find the tree that holds
    // the leaf. Bounds that are infinite or not a number have no place in a tree, so such a
    // collider is left out until it is filed again.
    if (!placed || collider.filedLayer != collider.object().Layer()) Unfile(collider);
    if (!placed) return;

    collider.filedLayer = collider.object().Layer();
    btDbvt& tree = trees[collider.filedLayer];
    btDbvtVolume volume = VolumeOf(bounds);
    if (collider.leaf) {
        // Bullet leaves the leaf alone while its volume still contains the new one; otherwise it
        // widens the new volume by the margin on every side. With a diagonal of 2 the margin is 1.
        // A first insertion gets no margin, so colliders that stay put keep tight bounds.
        tree.update(static_cast<btDbvtNode*>(collider.leaf), volume, size * kSlack);
    } else {
        collider.leaf = tree.insert(volume, &collider);
    }
}

void ColliderIndex::Unfile(Collider& collider) {
    if (void* leaf = std::exchange(collider.leaf, nullptr)) {
        trees[collider.filedLayer].remove(static_cast<btDbvtNode*>(leaf));
    }
}

void ColliderIndex::Descend(const btDbvtNode& node, Sweep& sweep, Collider*& nearest) {
    // The sweep's reach shrinks with each hit, so branches visited later are pruned against the
    // nearest hit so far.
    if (!sweep.MayTouch(BoundsOf(node.volume))) return;
    if (node.isinternal()) {
        for (const btDbvtNode* child : node.childs) Descend(*child, sweep, nearest);
    } else if (auto* collider = static_cast<Collider*>(node.data); collider->Stop(sweep)) {
        nearest = collider;
    }
}

Collider* ColliderIndex::Trace(Sweep& sweep, LayerMask layers) {
    // Filing comes first, so that the trees match what has moved since the last cast.
    for (Collider* collider : changed) File(*collider);
    changed.clear();

    Collider* nearest = nullptr;
    for (int layer = 0; layer < std::ssize(trees); ++layer) {
        if (layers.Has(layer) && trees[layer].m_root) Descend(*trees[layer].m_root, sweep, nearest);
    }
    for (Collider* collider : pliable) {
        // A collider stops the sweep only within the reach left by those before it, so the last
        // one to do so is the nearest.
        if (layers.Has(collider->object().Layer()) && collider->Stop(sweep)) nearest = collider;
    }
    return nearest;
}

}  // namespace dovrask
