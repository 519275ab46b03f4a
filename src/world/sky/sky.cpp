/*
 * Keeps the sky, the sun or moon and the lens flare in step with the viewer and the time of day,
 * and has small helpers for scrolling textures and ambient light. The flare's mesh is built once
 * at the start; after that, its object is moved and two shader globals are set from the sun's
 * direction in the viewer's space.
 */
#include "world/sky/sky.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "world/location/location.h"
#include "world/location/mission_scenery.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

// The users of this order read the viewer in LateUpdate, so they must run once it has moved, or
// the sky and flare would trail a frame behind.
constexpr int kAfterCameras = 900;

struct FlareElement {
    Color color;  // alpha is how far along the line it lies
    int picture;
    float size;
};

constexpr std::array<FlareElement, 5> kFlare{{
    {{0.3f, 0.27f, 0, 0.1f}, 0, 0.6f},
    {{0.2f, 0, 1, 0.3f}, 3, 0.4f},
    {{0.3f, 0, 0, 0.4f}, 1, 2.5f},
    {{0.3f, 0, 0.5f, 1}, 3, 1},
    {{0, 0, 1, 0.8f}, 0, 0.4f},
}};

}  // namespace

void MoveSky::Describe(TypeBuilder<MoveSky>& type) {
    type.Order(kAfterCameras);
}

void MoveSky::LateUpdate() {
    if (const Transform* viewer = WorldViewer()) transform().SetPosition(viewer->Position());
}

void SunMoonTexture::Describe(TypeBuilder<SunMoonTexture>& type) {
    type.Field("moonMaterial", &SunMoonTexture::moonMaterial);
}

void SunMoonTexture::WhenStarted() {
    disc = object().Get<Renderer>();
    // Remembered before Update first swaps materials; later it might be the moon's.
    if (disc) sunMaterial = disc->GetMaterial();
}

void SunMoonTexture::Update() {
    if (disc) disc->SetMaterial(MissionScenery::night() ? moonMaterial : sunMaterial);
}

void LensFlare2::Describe(TypeBuilder<LensFlare2>& type) {
    type.Order(kAfterCameras);
}

void LensFlare2::WhenStarted() {
    auto* renderer = object().Get<MeshRenderer>();
    if (!renderer) return Log::Error("The lens flare {} has no mesh renderer", object().Path());

    // Read once, so a flare already built keeps its tint, while the disc above checks for night in
    // each frame.
    const Color tint = MissionScenery::night() ? Color{0.1f, 0.1f, 0.3f} : kWhite;
    MeshData quads;
    for (const FlareElement& element : kFlare) {
        // Called before the corners are added, while the size is still the index of the quad's
        // first vertex.
        quads.AddQuad(quads.positions.size());
        for (const Vec2& corner : kQuadCorners) {
            quads.positions.emplace_back((corner - 0.5f) * element.size, 0);
            // Picture 3 is column 1, row 1 of a two by two sheet, so it spans 0.5 to 1 both ways.
            quads.uv.push_back((corner + Vec2(element.picture % 2, element.picture / 2)) / 2.0f);
            quads.colors.push_back(element.color * tint);
        }
    }
    renderer->SetMesh(Mesh::Create(std::move(quads)));
}

void LensFlare2::LateUpdate() {
    constexpr float kDistance = 4;
    const Transform* viewer = WorldViewer();
    if (!viewer || !Weather::sun || !object().Parent()) return;
    const Vec3 light = Weather::sun->transform().Forward();
    const Vec3 inView = viewer->DirectionToLocal(light);
    ShaderGlobals().SetVector("_FlareDir", Vec3(inView.x, inView.y, 0));
    // Squared, so it is 1 both straight towards the sun and straight away from it, and 0.25 at 60
    // degrees.
    ShaderGlobals().SetFloat("_FlareMul", inView.z * inView.z);
    // Against the light's travel, so the flare lies 4 units from its parent on the sun's side.
    transform().SetPosition(object().Parent()->transform().Position() - kDistance * light);
}

void ScrollUV::Describe(TypeBuilder<ScrollUV>& type) {
    type.Field("speed", &ScrollUV::speed);
}

void ScrollUV::Update() {
    auto* renderer = object().Get<Renderer>();
    if (!renderer) return;
    Material& material = renderer->OwnMaterial();
    // Scaled by the frame's time, so the pace does not depend on the frame rate: a speed of 0.1
    // moves it by 0.5 in five seconds.
    material.SetTextureOffset(material.TextureOffset() + speed * Time::Delta());
}

void SetAmbientLight::Describe(TypeBuilder<SetAmbientLight>& type) {
    type.Field("color", &SetAmbientLight::color);
}

void SetAmbientLight::WhenEnabled() {
    ShaderGlobals().SetColor("_Ambient", color);
}

}  // namespace dovrask
