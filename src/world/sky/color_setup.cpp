/*
 * Chooses how large the world is drawn and passes the current colour style to both cameras as
 * shader values. Rebuild takes a snapshot of the screen and the testers' switch, sets up the
 * target and the quad, and then shows the style; Update repeats this when the snapshot no longer
 * holds. After that Update sets the gain for each frame from the angle between the view and the
 * sun.
 */
#include "world/sky/color_setup.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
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
    // A density of 400 gives a scale of 0.75, 300 or less gives 1, and 600 or more gives 0.5. A
    // density of 0 must be ruled out before the division.
    const bool dense = ColorSetup::IsEnabled() && Screen::Height() > 768 && Screen::Dpi() > 0;
    return Screen::Size() * (dense ? Clamp(300 / Screen::Dpi(), 0.5f, 1) : 1);
}

}  // namespace

void ColorSetup::Describe(TypeBuilder<ColorSetup>& type) {
    type.Field("quad", &ColorSetup::quad).Field("cam", &ColorSetup::cam).Field("cam2", &ColorSetup::cam2);
}

void ColorSetup::Set(int style) {
    // Kept even without an instance, as the next one to be enabled shows it in Rebuild.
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

// The world's shaders grade what they draw, so it goes straight to the screen unless it is drawn smaller.
void ColorSetup::Rebuild() {
    // Must come first: ShowStyle reads it, and Update would rebuild in every frame if it stayed
    // old.
    settings = CurrentSettings();
    const glm::ivec2 pixels = WorldPixels();
    // With no texture the cameras draw straight to the screen, and the quad is hidden below.
    renderTexture = pixels != glm::ivec2(Screen::Size()) ? Texture::CreateTarget(pixels.x, pixels.y, true) : nullptr;
    for (Camera* camera : {cam.Get(), cam2.Get()}) {
        if (camera) camera->target = renderTexture;
    }
    if (cam) cam->clear = settings.graded ? eClear::color : eClear::depth;
    ShowStyle();
    if (!quad) return;

    const float aspect = settings.screen.x / std::max(settings.screen.y, 1.0f);
    quad->SetActive(renderTexture != nullptr);
    quad->transform().SetLocalScale({kViewHeight * aspect, kViewHeight, quad->transform().LocalScale().z});
    if (Renderer* renderer = QuadRenderer()) renderer->OwnMaterial().SetTexture("_MainTex", renderTexture);
}

void ColorSetup::ShowStyle() {
    MaterialPtr style = Material::Find(fmt::format("COLOR_STYLE/COLOR_STYLE_{}", colorStyle));
    if (!style) Log::Error("There is no colour style {}", colorStyle);
    for (Camera* camera : {cam.Get(), cam2.Get()}) {
        if (!camera) continue;
        // Emptied first, so that nothing of the former style remains when the new one is missing
        // or grading is off.
        camera->values = {};
        if (!style || !settings.graded) continue;
        for (const Shader::Uniform& uniform : style->GetShader()->Uniforms()) {
            if (!uniform.IsTexture()) camera->values.SetVector(uniform.name, style->GetVector(uniform.name));
        }
    }
}

void ColorSetup::Update() {
    if (CurrentSettings() != settings) Rebuild();
    const Transform* viewer = WorldViewer();
    if (!viewer || !Weather::sun || !settings.graded) return;
    // The sun's forward is the way its light travels, so facing the sun gives -1 and a gain of
    // 2.4; 60 degrees off gives -0.5 and 2.85. With the sun behind, it is 0 and the gain stays 3.
    const float glare = std::min(Dot(Weather::sun->transform().Forward(), viewer->Forward()), 0.0f);
    for (Camera* camera : {cam.Get(), cam2.Get()}) {
        if (camera) camera->values.SetFloat("_gain", kNeutralGain - kGlareDimming * glare * glare);
    }
}

}  // namespace dovrask
