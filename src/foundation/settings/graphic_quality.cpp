/*
 * Applies the low-quality option to the scene once, sixteen frames after the start, and from then
 * on polls it every frame. Work is done again only when the option differs from the state last
 * applied.
 */
#include "foundation/settings/graphic_quality.h"

#include "engine/render/material.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

constexpr int kWorldBuildFrames = 16;
constexpr int kLowShaderLevel = 200;

}  // namespace

Routine GraphicQuality::WaitForWorld() {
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
    SetShaderLevel(lowRes ? kLowShaderLevel : maxShadersLOD);
}

}  // namespace dovrask
