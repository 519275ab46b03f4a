#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class Collider;
class PlaneBody;

/// What keeps an item of the HUD hidden that something else switches on, while the tutorial points elsewhere. The
/// tutorial's highlights are one.
class TutorialVeto {
public:
    virtual void UpdateVisibleItem(Component& item) const = 0;

protected:
    ~TutorialVeto() = default;
};

/// Streaks that rush past the camera while the plane boosts.
class Speed final : public Component {
public:
    static void Describe(TypeBuilder<Speed>& type);

private:
    void WhenStarted() override;
    void LateUpdate() override;

    int dropsCount = 50;
    float offset = 0;
    Ref<MeshRenderer> r;
};

/// Shows what is on and below its object only in dive mode, or with `show` off only outside it.
class VisibleInDiveMode final : public Component {
public:
    static void Describe(TypeBuilder<VisibleInDiveMode>& type);

    void ChangedContents();
    /// Switches a renderer or collider off again if it is not to be seen now.
    void UpdateVisibleItem(Component& item) const;

private:
    void WhenStarted() override { ChangedContents(); }
    void Update() override;
    bool IsShown() const;

    bool show = true;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Collider>> colliders;
    bool lastEnable = true;
};

/// Counts down while the player flies away from the mission area, and then destroys the plane. A player who is already
/// turning back loses no second for it.
class ReturnToMissionArea final : public Component {
public:
    static void Describe(TypeBuilder<ReturnToMissionArea>& type);
    void Validate(Findings& findings) const override;

    static constexpr float MIN_ALERT_DISTANCE = 2500;
    static constexpr float MAX_ALERT_DISTANCE = 6000;

    /// Whether this mission's countdown ran out and destroyed the player's plane.
    static bool Deserted() { return deserted; }
    /// Whether the way back is shown now, which is then the only arrow to follow.
    static bool Warning() { return warning; }

private:
    static constexpr int kGrace = 10;  // seconds
    static inline bool deserted = false;
    static inline bool warning = false;

    void WhenStarted() override {
        deserted = warning = false;
        Run(Watch());
    }
    Routine Watch();
    void Check(PlaneBody& plane);

    Ref<Object> arrowRight;
    Ref<Object> arrowLeft;
    int counter = kGrace;
    float lastOutwards = 1;  // how far the nose pointed away from the middle at the last check
    int wayBack = 0;         // the side that the arrow shows, -1 left and 1 right, or 0 inside the area
};

/// The shadow of the player's plane when it flies low.
class PlaneShadow final : public Component {
public:
    static void Describe(TypeBuilder<PlaneShadow>& type);

private:
    void WhenCreated() override;
    void LateUpdate() override;

    Ref<Renderer> r;
    Ref<PlaneBody> lastPlane;
};

/// Shows where the mouse is while it steers, so that the player sees how far from the middle it holds the stick. It
/// goes while the mouse rests in the neutral ring, where the plane flies straight on.
class MousePointer final : public Component {
    void LateUpdate() override;
};

/// Writes what the accelerometer reads into its object's text, for testers.
class DisplayAcceleration final : public Component {
    void Update() override;
};

}  // namespace dovrask
