#include "world/sky/color_setup.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "foundation/testing_switches.h"
#include "world/location/location.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr float kViewHeight = 10;
constexpr float kNeutralGain = 3;
constexpr float kGlareDimming = 0.6f;

/// On a dense screen the world is drawn smaller than the interface.
glm::ivec2 WorldPixels() {
    const bool dense = ColorSetup::IsEnabled() && Screen::Height() > 768 && Screen::Dpi() > 0;
    return Screen::Size() * (dense ? Clamp(300 / Screen::Dpi(), 0.5f, 1) : 1);
}

}  // namespace

void ColorSetup::Describe(TypeBuilder<ColorSetup>& type) {
    type.Field("quad", &ColorSetup::quad).Field("cam", &ColorSetup::cam).Field("cam2", &ColorSetup::cam2);
}

void ColorSetup::Set(int style) {
    colorStyle = style;
    if (instance) instance->ShowStyle();
}

void ColorSetup::Change() {
    if (instance) instance->Rebuild();
}

bool ColorSetup::IsEnabled() {
    return !TestingSwitches::IsColorSetupOff();
}

ColorSetup::Settings ColorSetup::CurrentSettings() {
    return {Screen::Size(), IsEnabled()};
}

Renderer* ColorSetup::QuadRenderer() const {
    return quad ? quad->Get<Renderer>() : nullptr;
}

void ColorSetup::WhenEnabled() {
    instance = this;
    Rebuild();
}

void ColorSetup::Rebuild() {
    settings = CurrentSettings();
    renderTexture = settings.graded ? Texture::CreateTarget(WorldPixels().x, WorldPixels().y, true) : nullptr;
    for (Camera* camera : {cam.Get(), cam2.Get()}) {
        if (camera) camera->target = renderTexture;
    }
    if (cam) cam->clear = settings.graded ? eClear::color : eClear::depth;
    if (!quad) return;

    const float aspect = settings.screen.x / std::max(settings.screen.y, 1.0f);
    quad->SetActive(settings.graded);
    quad->transform().SetLocalScale({kViewHeight * aspect, kViewHeight, quad->transform().LocalScale().z});
    ShowStyle();
}

void ColorSetup::ShowStyle() {
    Renderer* renderer = QuadRenderer();
    if (!renderer) return;
    MaterialPtr style = Material::Find(fmt::format("COLOR_STYLE/COLOR_STYLE_{}", colorStyle));
    if (!style) Log::Error("There is no colour style {}", colorStyle);
    renderer->SetMaterial(style ? std::move(style) : Material::Find("COLOR_STYLE/Ungraded"));
    renderer->OwnMaterial().SetTexture("_MainTex", renderTexture);
}

void ColorSetup::Update() {
    if (CurrentSettings() != settings) Rebuild();
    const Transform* viewer = WorldViewer();
    if (!viewer || !Weather::sun || !QuadRenderer()) return;
    const float glare = std::min(Dot(Weather::sun->transform().Forward(), viewer->Forward()), 0.0f);
    QuadRenderer()->OwnMaterial().SetFloat("_gain", kNeutralGain - kGlareDimming * glare * glare);
}

}  // namespace dovrask
