#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Keeps its scene in step with the low-quality option: no forest or clouds, cheap shaders, nearer detail.
class GraphicQuality final : public Component {
public:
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
