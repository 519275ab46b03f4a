/*
 * Paints tree and house shadows into one image of the ground, a texel for about six metres. The
 * static calls share that image until Apply moves it into a texture. It is empty after that, which
 * tells Mark to begin a new one and a second Apply to leave the texture alone.
 */
#include "world/forest/lightmap.h"

#include <utility>

#include "engine/render/material.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr int kSize = 1024;
constexpr float kReach = 3000;
constexpr float kMargin = 50;  // stays white, since the texture's border goes on for ever
// This is 1024 / 6000, so x = 0 falls on texel 512.
constexpr float kTexelsPerMetre = 0.17066666f;
constexpr std::array kStreak{0.4f, 0.3f, 0.5f, 0.7f};
constexpr Color kHouseShadow{0.3f, 0.35f, 0.4f};

Image marks;

void Mark(const Vec3& position, const glm::ivec2& shift, const Color& color) {
    if (std::abs(position.x) > kReach - kMargin || std::abs(position.z) > kReach - kMargin) return;
    if (marks.rgba.empty()) marks = Image::Filled(kSize, kSize, kWhite);
    const glm::ivec2 texel = glm::ivec2((Vec2(position.x, position.z) + kReach) * kTexelsPerMetre) + shift;
    marks.SetPixel(texel.x, texel.y, color);
}

}  // namespace

void Lightmap::Clear() {
    marks = Image::Filled(kSize, kSize, kWhite);
    ShaderGlobals().SetTexture("_Shadows", nullptr);
}

void Lightmap::AddShadow(const Vec3& tree) {
    // The streak starts at the tree and moves one sun step per mark: 0.4, 0.3, 0.5, then 0.7 three
    // steps away.
    for (int step = 0; const float grey : kStreak) Mark(tree, Weather::lightmapSunDir * step++, {grey, grey, grey});
}

void Lightmap::AddShadowHouse(const Vec3& point) {
    Mark(point, {}, kHouseShadow);
}

void Lightmap::Apply() {
    if (!marks.rgba.empty()) ShaderGlobals().SetTexture("_Shadows", Texture::Create(std::exchange(marks, {})));
}

}  // namespace dovrask
