#pragma once

#include "engine/scene/component.h"

namespace dovrask {

NAMED_ENUM(eTerrainType, land, river, delta, seashore, strait, island, islands, sea, canal);

/// The root of a place to fly over. Its flags promise which kinds of objective it can host.
class Location final : public Component {
public:
    static void Describe(TypeBuilder<Location>& type);

    void Validate(Findings& findings) const override;

    static inline Ref<Location> instance;

    eTerrainType terrainType = eTerrainType::land;
    bool road = false;
    bool bridge = false;
    bool boats = false;
    bool ships = false;
    bool tanks = false;
    bool town = false;

private:
    void WhenCreated() override { instance = this; }
    void WhenStarted() override;
};

/// The flight as the world sees it. The camera that follows the player's plane is one of these, and the world asks it
/// where it is seen from and how low the player flies.
class FlightView : public Component {
public:
    virtual bool HasPlayerPlane() const = 0;
    /// In metres above the ground; asked only when there is a plane, since measuring costs a ray.
    virtual float PlayerPlaneHeight() const = 0;

    static inline Ref<FlightView> current;
};

/// What the sky and the forest turn to: the flight camera, else whichever camera shows the world in perspective.
const Transform* WorldViewer();

}  // namespace dovrask
