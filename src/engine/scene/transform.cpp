/*
 * Stores a placement relative to the parent and derives the world placement from it. Each setter
 * ends in a local value and `Invalidate`, which marks the subtree stale; `Refresh` rebuilds from
 * the parent's world placement and clears the mark. World setters first convert into the parent's
 * space.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

namespace dovrask {
namespace {

// An axis that has been scaled to nothing keeps the value that it is given.
Vec3 Unscale(const Vec3& value, const Vec3& scale) {
    // With a scale of (2, 0, 1), the value (6, 5, 4) becomes (3, 5, 4).
    return value / glm::mix(scale, Vec3(1), glm::equal(scale, Vec3(0)));
}

}  // namespace

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation = rotation;
    Invalidate();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale = scale;
    Invalidate();
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(Parent() ? Parent()->PointToLocal(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // The conjugate of a unit quaternion is its inverse; normalizing keeps rounding errors from
    // adding up.
    SetLocalRotation(Parent() ? glm::normalize(glm::conjugate(Parent()->Rotation()) * rotation) : rotation);
}

void Transform::SetScale(const Vec3& scale) {
    SetLocalScale(Parent() ? Unscale(scale, Parent()->Scale()) : scale);
}

void Transform::LookAlong(const Vec3& direction, const Vec3& up) {
    if (Normalized(direction) != Vec3(0)) SetRotation(LookRotation(direction, up));
}

Vec3 Transform::PointToLocal(const Vec3& world) const {
    const Vec3 inParent = Parent() ? Parent()->PointToLocal(world) : world;
    // Undoes position, rotation, then scale, the reverse of how `Refresh` applies them. For an
    // unrotated root at x = 10 with scale 2, the world x of 14 becomes 2.
    return Unscale(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

const Transform* Transform::Parent() const {
    return owner.Parent() ? &owner.Parent()->transform() : nullptr;
}

void Transform::Refresh() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation);
    const Mat4 local(Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0), Vec4(axes[2] * localScale.z, 0),
                     Vec4(localPosition, 1));
    if (const Transform* parent = Parent()) {
        const Placement& above = parent->World();
        world = {above.matrix * local, above.rotation * localRotation, above.scale * localScale};
    } else {
        world = {local, localRotation, localScale};
    }
    stale = false;
}

void Transform::Invalidate() {
    // Whatever lies beneath a stale transform is stale already, so the walk can stop here, and
    // components hear of a series of moves only once until the next `Refresh`.
    if (stale) return;
    stale = true;
    if (watched) {
        for (const auto& component : owner.Components()) component->WhenMoved();
    }
    for (Object* child : owner.Children()) child->transform().Invalidate();
}

}  // namespace dovrask
