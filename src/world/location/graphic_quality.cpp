/*
 * Applies the low-quality option to the scene and picks the shader level. After a wait for the
 * world, Update compares the option with lowRes, the state last applied, and calls Change only
 * when they differ. The stored shading level is separate: SetLevel acts on the shaders at once and
 * leaves the scenery as it is.
 */
#include "world/location/graphic_quality.h"

#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "foundation/settings/mui_data.h"
#include "world/location/l_o_d.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr int kWorldBuildFrames = 16;
constexpr int kLowShaderLevel = 200;
constexpr std::string_view kLevelKey = "QualityLevel";

void ApplyShaderLevel() {
    const bool simple = MUI_data::Get(eCheck::fogOff) || GraphicQuality::Level() == 0;
    SetShaderLevel(simple ? kLowShaderLevel : GraphicQuality::maxShadersLOD);
}

}  // namespace

int GraphicQuality::Level() {
    return std::clamp(Preferences::GetInt(kLevelKey, 1), 0, static_cast<int>(kLevelNames.size()) - 1);
}

void GraphicQuality::SetLevel(int level) {
    Preferences::SetInt(kLevelKey, level);
    ApplyShaderLevel();
}

Routine GraphicQuality::WaitForWorld() {
    // The forest sets its reference here nine frames after its own start, so the first Change has
    // to come later to find it.
    co_await Frames(kWorldBuildFrames);
    Change();
    ready = true;
}

void GraphicQuality::Update() {
    if (ready && MUI_data::Get(eCheck::fogOff) != lowRes) Change();
}

void GraphicQuality::Change() {
    lowRes = MUI_data::Get(eCheck::fogOff);
    for (Object* costly : {forest.Get(), clouds.Get(), cirrus.Get()}) SetActive(costly, !lowRes);
    ApplyShaderLevel();
    Weather::changeQuality = true;
    L_O_D::mul = lowRes ? 0.8f : 1;
}

}  // namespace dovrask
