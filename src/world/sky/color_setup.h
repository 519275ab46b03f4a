#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Hands the colour style to the world's camera, whose shaders grade what they draw. On a dense screen the world is
/// drawn smaller into a texture, which a quad under the interface's camera shows.
class ColorSetup final : public Component {
public:
    static void Describe(TypeBuilder<ColorSetup>& type);

    /// 0 is the hangar, 1 to 5 the climates, 8 a message box and 9 night. The choice outlives scenes.
    static void Set(int style);
    /// Makes the texture anew, for the screen as it is now.
    static void Change();
    /// Hides the component's own switch: this is the testers'.
    static bool IsEnabled();

    static inline Ref<ColorSetup> instance;
    static inline int colorStyle = 0;

    Ref<Object> quad;

private:
    struct Settings {
        Vec2 screen;
        bool graded = false;

        bool operator==(const Settings&) const = default;
    };

    void WhenEnabled() override;
    void Update() override;

    static Settings CurrentSettings();
    void Rebuild();
    void ShowStyle();
    Renderer* QuadRenderer() const;

    Ref<Camera> cam;
    Ref<Camera> cam2;
    TexturePtr renderTexture;
    Settings settings;
};

}  // namespace dovrask
