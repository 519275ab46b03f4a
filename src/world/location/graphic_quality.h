#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Keeps its scene in step with the low-quality option: no forest or clouds, cheap shaders, nearer detail.
class GraphicQuality final : public Component {
public:
    /// The steps of the shading quality, which is stored with the display's settings.
    static constexpr std::array<std::string_view, 2> kLevelNames{"Simple", "Full"};
    static int Level();
    static void SetLevel(int level);

    void Change();

    /// Set by whatever builds them.
    static inline Ref<Object> forest;
    static inline Ref<Object> clouds;
    static inline Ref<Object> cirrus;
    static inline int maxShadersLOD = 300;

private:
    void WhenStarted() override { Run(WaitForWorld()); }
    void Update() override;
    Routine WaitForWorld();

    bool lowRes = false;
    bool ready = false;
};

}  // namespace dovrask
