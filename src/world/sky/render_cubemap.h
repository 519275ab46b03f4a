#pragma once

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Takes one small, soft picture of everything round it, for shiny things to reflect as "_SkyCube".
class RenderCubemap final : public Component {
public:
    static void Describe(TypeBuilder<RenderCubemap>& type);

    void RenderCM();

private:
    void WhenStarted() override { Run(WaitForWorld()); }

    Routine WaitForWorld();
    View Where() const;
    /// Softens the faces and hands them to the shaders.
    void Use(CubeFaces faces);
    void ShowInside(bool on);

    int skipFrames = 5;
    Ref<Object> cameraPos;  // by default its own object
    Ref<Object> inside;     // shown for the picture, in place of `outside`
    Ref<Object> outside;
};

}  // namespace dovrask
