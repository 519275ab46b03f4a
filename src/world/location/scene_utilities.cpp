/*
 * Two helpers that do their work once as their object comes up: one thins out children, the other
 * measures the shader limit that GraphicQuality applies.
 */
#include "world/location/scene_utilities.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "world/location/graphic_quality.h"

namespace dovrask {

void DeleteRandomChildren::WhenCreated() {
    const std::vector<Object*>& children = object().Children();
    if (children.size() < 2) return;
    const Object* kept = Random::Pick(children);
    for (Object* child : children) {
        if (child != kept) child->Destroy();
    }
}

void TestShader::WhenStarted() {
    constexpr int kSize = 32;
    // Asked for first, so that the early return below also removes the object. The rest still uses
    // the object, so it relies on the removal not being immediate.
    object().Destroy();
    const Camera* camera = object().Get<Camera>();
    if (!camera || !Graphics::IsAvailable()) return;

    const int level = ShaderLevel();
    // The full level is set just for the capture, and the old one is put back after it. A pixel
    // whose channels sum to 0.08 counts as not drawn and lowers the limit to 200.
    SetShaderLevel(300);
    const Color seen = Graphics::Capture(camera->CurrentView(), kSize, kSize).Pixel(5, 5);
    SetShaderLevel(level);
    GraphicQuality::maxShadersLOD = seen.r + seen.g + seen.b > 0.1f ? 300 : 200;
    Log::Info("TestShader color=({:.3f}, {:.3f}, {:.3f}) Max Shaders LOD set to :{}", seen.r, seen.g, seen.b,
              GraphicQuality::maxShadersLOD);
    object().SetActive(false);
}

}  // namespace dovrask
