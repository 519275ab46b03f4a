#pragma once

#include "engine/core/math.h"

namespace dovrask {

class Object;

/// Where an object is. Names without "Local" mean world space.
class Transform {
public:
    explicit Transform(Object& owner) : owner(owner) {}

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Vec3 LocalAngles() const { return EulerAngles(localRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const { return Matrix()[3]; }
    const Quat& Rotation() const { return World().rotation; }
    /// The product of its own and its ancestors' scales.
    const Vec3& Scale() const { return World().scale; }
    Vec3 Angles() const { return EulerAngles(Rotation()); }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetScale(const Vec3& scale);
    void SetAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    void Move(const Vec3& offset) { SetPosition(Position() + offset); }
    /// Turns by Euler angles about its own axes.
    void Rotate(const Vec3& degrees) { SetLocalRotation(glm::normalize(localRotation * Euler(degrees))); }
    /// Turns about the world's vertical.
    void Yaw(float degrees) { SetRotation(glm::normalize(AngleAxis(degrees, kUp) * Rotation())); }
    /// With no direction to look along, both change nothing.
    void LookAlong(const Vec3& direction, const Vec3& up = kUp);
    void LookAt(const Vec3& point, const Vec3& up = kUp) { LookAlong(point - Position(), up); }

    const Mat4& Matrix() const { return World().matrix; }
    Vec3 PointToWorld(const Vec3& local) const { return TransformPoint(Matrix(), local); }
    Vec3 PointToLocal(const Vec3& world) const;
    /// Directions only turn; they are not scaled.
    Vec3 DirectionToWorld(const Vec3& local) const { return Rotation() * local; }
    Vec3 DirectionToLocal(const Vec3& world) const { return glm::conjugate(Rotation()) * world; }

private:
    friend Object;
    friend class Component;

    struct Placement {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale;
    };

    const Placement& World() const {
        if (stale) Refresh();
        return world;
    }
    void Refresh() const;
    void Invalidate();
    const Transform* Parent() const;

    Object& owner;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable Placement world;
    mutable bool stale = true;  // when it is, so are all its descendants
    bool watched = false;       // some component of the object wants to hear of moves
};

}  // namespace dovrask
