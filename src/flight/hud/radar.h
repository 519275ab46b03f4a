#pragma once

#include <array>

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

class Hull;

/// Hands out target symbols. A scene with one that is not `on` has none.
class Radar final : public Component {
public:
    static void Describe(TypeBuilder<Radar>& type);

    /// By side, plus 4 for an objective. The first is for the player's group.
    static constexpr std::array<Color, 8> c{{{0.2f, 0.4f, 1, 0},
                                             {0.1f, 0.6f, 0.1f, 0},
                                             {0.6f, 0.15f, 0.15f, 0},
                                             {0.1f, 0.1f, 0.1f, 0},
                                             {1, 1, 1, 1},
                                             {0.2f, 0.6f, 1, 0},
                                             {1, 0.6f, 0, 0},
                                             {0.1f, 0.1f, 0.1f, 0}}};

    static void Add(Hull& hull);

private:
    void WhenCreated() override { radarOff = !on; }

    static inline bool radarOff = false;
    bool on = true;
};

/// The mark that stands over a hull, the same size at any distance. From close by it shows the hull's health.
class RadarSymbol final : public Component {
public:
    static void Describe(TypeBuilder<RadarSymbol>& type);

    void Setup(Hull& marked, const Color& sideColor);

private:
    void WhenCreated() override;
    void LateUpdate() override;

    bool IsWanted() const;
    Rect ScreenArea() const;
    bool Crowded(const Rect& area) const;
    void InformArrow(float alignment) const;
    void Show(const Transform& camera, float distance);

    Vec2 limit{50, 5000};  // it shows between these distances
    float iconScale = 0.07f;

    Ref<Hull> hull;
    Ref<Renderer> r;
    Color color;
    int cell = -1;  // of the picture strip

    static inline std::vector<Rect> friendsShown;  // this frame, on the screen
    static inline int friendsFrame = -1;
};

/// Points to the nearest enemy while there is none in the middle of the view.
class RadarArrows final : public Component {
public:
    static void Describe(TypeBuilder<RadarArrows>& type);

    /// For the symbols to call in the late pass.
    static void AddNearest(const RadarSymbol& symbol);
    static void Hide() { show = false; }

private:
    void Update() override;
    void LateUpdate() override;

    static inline std::optional<Vec3> nearest;  // from the camera
    static inline bool show = true;

    Ref<Object> arrow;  // points right when it is not rolled
};

}  // namespace dovrask
