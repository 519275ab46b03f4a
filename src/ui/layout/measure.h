#pragma once

#include "engine/scene/object.h"

namespace dovrask {

// The interface is flat: most of its layout is in x and y, and leaves the depth alone.

inline void SetLocalXY(Transform& transform, const Vec2& position) {
    transform.SetLocalPosition({position, transform.LocalPosition().z});
}

inline void SetWorldXY(Transform& transform, const Vec2& position) {
    transform.SetPosition({position, transform.Position().z});
}

inline void Raise(Transform& transform, float height) {
    transform.SetLocalPosition(transform.LocalPosition() + kUp * height);
}

/// The product of the scales of all the object's ancestors.
inline Vec2 ParentScale(const Object& object) {
    return object.Parent() ? Vec2(object.Parent()->transform().Scale()) : Vec2(1);
}

/// A length in the world as the object's parent measures it; zero under a parent without size.
inline Vec2 InParentUnits(const Object& object, const Vec2& length) {
    const Vec2 scale = ParentScale(object);
    return scale.x == 0 || scale.y == 0 ? Vec2(0) : length / scale;
}

/// Makes a background taller, downward, so that its top edge stays where it is.
inline void ExtendDown(Object& background, float height) {
    Transform& transform = background.transform();
    transform.SetLocalScale(transform.LocalScale() + kUp * height);
    Raise(transform, -height / 2);
    background.Offer("Calculate");
}

}  // namespace dovrask
