#include "world/sky/render_cubemap.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "world/location/mission_scenery.h"

namespace dovrask {
namespace {

constexpr int kSize = 16;
constexpr size_t kFloor = 3;
/// Between the start of the decoding of the faces' pictures and the first face, for the decoding to end meanwhile.
constexpr int kDecodingFrames = 6;

/// Two patches of white, which give metal something to glint with. Rows count from the top.
void AddHighlights(Image& face) {
    for (const glm::ivec4& patch : {glm::ivec4(2, 2, 4, 3), glm::ivec4(10, 5, 12, 7)}) {
        for (int row = patch.y; row <= patch.w; ++row) {
            for (int x = patch.x; x <= patch.z; ++x) face.SetPixel(x, kSize - 1 - row, kWhite);
        }
    }
}

void Blur(Image& face) {
    for (int x = 0; x < kSize - 1; ++x) {
        for (int y = kSize - 1; y > 0; --y) {
            face.SetPixel(
                x, y,
                (face.Pixel(x, y) + face.Pixel(x + 1, y) + face.Pixel(x, y - 1) + face.Pixel(x + 1, y - 1)) * 0.25f);
        }
    }
}

}  // namespace

void RenderCubemap::Describe(TypeBuilder<RenderCubemap>& type) {
    using Self = RenderCubemap;
    type.Field("skipFrames", &Self::skipFrames)
        .Field("cameraPos", &Self::cameraPos)
        .Field("inside", &Self::inside)
        .Field("outside", &Self::outside)
        .Method("RenderCM", &Self::RenderCM);
}

// The pictures of all six faces are decoded while the frames go on and sent one a frame, and a face is taken in each
// of six frames after, so that no frame waits for the decoding, the drawing programs and the reading back of them all.
Routine RenderCubemap::WaitForWorld() {
    co_await Frames(skipFrames);
    co_await Until([] { return Graphics::IsAvailable(); });
    const std::array<View, 6> views = Graphics::CubeViews(Where());
    Graphics::DecodeSoon(views);
    co_await Frames(kDecodingFrames - 1);
    CubeFaces faces;
    for (size_t face = 0; face < faces.size(); ++face) {
        co_await NextFrame();
        ShowInside(true);
        faces[face] = Graphics::Capture(views[face], kSize, kSize);
        ShowInside(false);
    }
    Use(std::move(faces));
}

void RenderCubemap::RenderCM() {
    ShowInside(true);
    CubeFaces faces = Graphics::CaptureCube(Where(), kSize);
    ShowInside(false);
    Use(std::move(faces));
}

View RenderCubemap::Where() const {
    return {.position = (cameraPos ? cameraPos->transform() : transform()).Position(),
            .nearPlane = 1,
            .farPlane = 6000,
            .layers = LayerMask::Named("Sky") | LayerMask::Named("Ground") | LayerMask::Named("Hangar")};
}

void RenderCubemap::Use(CubeFaces faces) {
    for (size_t i = 0; i < faces.size(); ++i) {
        if (MissionScenery::flown() && i != kFloor) AddHighlights(faces[i]);
        Blur(faces[i]);
        Blur(faces[i]);
    }
    ShaderGlobals().SetTexture("_SkyCube", Texture::CreateCube(std::move(faces)));
    if (auto* marker = object().Get<Renderer>()) marker->SetEnabled(false);
}

void RenderCubemap::ShowInside(bool on) {
    if (!inside || !outside) return;
    inside->SetActive(on);
    outside->SetActive(!on);
}

}  // namespace dovrask
