#pragma once

#include "engine/core/geometry.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The pointer handler, on the interface's camera. It sends "Down", "MoveSlider", "Up" and "Click" to the object under
/// a finger or the mouse, and publishes the frame's drag and zoom for scroll views and cameras.
class MUI_Input final : public Component {
public:
    static void Describe(TypeBuilder<MUI_Input>& type);

    static Camera* GetCamera();
    static LayerMask GetMUIlayerMask();
    /// What the interface's camera sees, in world units.
    static Rect View();
    /// The nearest interface object under a point of the screen.
    static std::optional<CastHit> Pick(const Vec2& screenPoint);

    static bool WasNowClickDown() { return lastUpdateClickDown; }
    /// A slider, a scrollbar or a clipped list has the drag, so that cameras should leave it alone.
    static bool IsDraggingItem();

    /// A press that misses the interface is tried against these layers, from this camera.
    static void AddLayer(std::string_view layer) { layerMask = layerMask | LayerMask::Named(layer); }
    static void RemoveLayer(std::string_view layer) { layerMask = layerMask & ~LayerMask::Named(layer); }
    static void ClearLayerMask() { layerMask = {}; }
    static void SetCamera(Camera* camera);

    static inline bool drag = false;
    static inline Vec2 dragStart;  // pixels; x is negative while there is no start
    static inline Vec2 vDrag;      // pixels since the last frame
    static inline bool zoom = false;
    static inline float zoomVal = 0;
    static inline int blockZoom = 0;  // frames
    static inline bool moveSlider = false;
    static inline Ref<Object> MUIObject;  // between its "Down" and its "Up"
    static inline Vec3 hitPointMUI;
    static inline Ref<Object> hitObject;  // in the world, and only in the frame of the press
    static inline Vec3 hitPoint;

private:
    void WhenCreated() override;
    void Update() override;

    static void StepZoom();
    void StepDrag() const;
    void DragTo(const Vec2& position) const;
    static bool PressScrollsItsList();
    static void Press(const Vec2& position);
    static void PickInWorld(const Vec2& position);
    static void Slide(const Vec2& position);
    static void Release(const Vec2& position);
    static void LetGo();
    void StepHover();

    static inline LayerMask layerMask;
    static inline bool lastUpdateClickDown = false;
    static inline bool moveScrollbar = false;

    std::vector<std::string> initLayers;
    Ref<Camera> cam;
    int dragTreshold = 4;  // squared pixels
    Ref<Object> hovered;
};

}  // namespace dovrask
