/*
 * Fits an interface authored for a 4:3 screen to the real one. The scaler sets a common factor
 * from the physical height, anchors spread x positions with the aspect, and windows shrink or
 * follow the camera. Scaler and anchor remember the screen they last worked for and start again
 * from their saved authored values when it changes.
 */
#include "ui/layout/screen_layout.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"

namespace dovrask {
namespace {

constexpr float kAuthoredHeightInMM = 90;
constexpr float kTallestScreenInMM = 150;
constexpr float kAuthoredAspect = 4.0f / 3;
constexpr float kPortraitScale = 0.75f;

void NegateX(Object& object) {
    // An anchor rewrites its object's position from its own saved one, so a flip made past it
    // would be lost at the next change of screen.
    if (auto* anchor = object.Get<MUI_setup_Anchor>()) return anchor->Mirror();
    object.transform().SetLocalPosition(object.transform().LocalPosition() * Vec3(-1, 1, 1));
}

}  // namespace

void MUI_setup_Scaler::Describe(TypeBuilder<MUI_setup_Scaler>& type) {
    type.Field("updateOnAwake", &MUI_setup_Scaler::updateOnAwake)
        .Method("UpdateScale", &MUI_setup_Scaler::UpdateScale)
        .Order(-150);
}

float MUI_setup_Scaler::ScaleFor(const Vec2& screenSize, float dpi) {
    // An unknown density counts as the tallest screen. In landscape, 2048 pixels at 264 dpi are
    // 197 mm, held to 150, which gives 90 / 150 = 0.6; 1242 at 401 dpi are 79 mm, raised to 90,
    // which gives 1.
    const float height = dpi > 0 ? screenSize.y * 25.4f / dpi : kTallestScreenInMM;
    const float scale = kAuthoredHeightInMM / Clamp(height, kAuthoredHeightInMM, kTallestScreenInMM);
    return screenSize.y >= screenSize.x ? scale * kPortraitScale : scale;
}

void MUI_setup_Scaler::WhenCreated() {
    if (updateOnAwake) UpdateScale();
}

void MUI_setup_Scaler::Update() {
    if (scaledFor != Screen::Size()) UpdateScale();
}

void MUI_setup_Scaler::UpdateScale() {
    // Saved once, so that a repeated call does not shrink an already shrunk scale.
    if (!myScale) myScale = transform().LocalScale();
    scaledFor = Screen::Size();
    const bool pretending = currTestResolutionsIndex >= 0;
    MUI_data::scale = ScaleFor(
        scaledFor, pretending ? static_cast<float>(testResolutions[currTestResolutionsIndex].dpi) : Screen::Dpi());
    transform().SetLocalScale(*myScale * MUI_data::scale);
}

void MUI_setup_Anchor::Describe(TypeBuilder<MUI_setup_Anchor>& type) {
    type.Field("hideOnStart", &MUI_setup_Anchor::hideOnStart).Order(-150);
}

void MUI_setup_Anchor::WhenCreated() {
    if (auto* marker = object().Get<Renderer>(); marker && hideOnStart) marker->SetEnabled(false);
    if (const auto* camera = object().GetInParents<Camera>()) {
        const float x = transform().Position().x - camera->transform().Position().x;
        // Must be measured before `Place` moves the object. With a camera size of 10 the authored
        // edge is 13.33 from the centre, and an x within 0.5 of that counts as lying at it.
        if (std::abs(std::abs(x) - kAuthoredAspect * camera->size) < 0.05f * camera->size) anchorX = x < 0 ? -1 : 1;
    }
    localPos = transform().LocalPosition();
    Place();
}

void MUI_setup_Anchor::Update() {
    if (placedFor == Screen::Size() && currSafeArea == Screen::SafeArea()) return;
    Place();
    object().Broadcast("ContentsChanged");
}

void MUI_setup_Anchor::Mirror() {
    localPos.x = -localPos.x;
    anchorX = -anchorX;
    Place();
}

void MUI_setup_Anchor::Place() {
    placedFor = Screen::Size();
    currSafeArea = Screen::SafeArea();
    const float inset = anchorX < 0 ? currSafeArea.min.x : anchorX > 0 ? placedFor.x - currSafeArea.max.x : 0;
    // x counts from the centre, so the inset comes off both halves. On 2400 by 1080 with an inset
    // of 120, 2160 / 1080 / 1.333 = 1.5, and an authored x of -10 becomes -15.
    const float spread = (placedFor.x - 2 * inset) / placedFor.y / kAuthoredAspect;
    transform().SetLocalPosition(localPos * Vec3(spread, 1, 1));
}

void FitToScreen::Describe(TypeBuilder<FitToScreen>& type) {
    type.Field("size", &FitToScreen::size);
}

void FitToScreen::Fit() {
    const Vec2 room = InParentUnits(object(), MUI_Input::View().Size()) / size;
    const float wanted = std::min({room.x, room.y, 1.0f});
    // A parent without size gives 0, and the last scale stays.
    if (wanted <= 0 || wanted == factor) return;
    // Dividing by the old factor undoes it first: from 0.8 to 0.4 the scale is halved.
    transform().SetLocalScale(transform().LocalScale() * Vec3(Vec2(wanted / factor), 1));
    factor = wanted;
}

void InFrontOfInterface::Describe(TypeBuilder<InFrontOfInterface>& type) {
    type.Field("distance", &InFrontOfInterface::distance);
}

void InFrontOfInterface::Place() {
    const Camera* camera = MUI_Input::GetCamera();
    if (!camera) return;
    transform().SetPosition(camera->transform().Position() + camera->transform().Forward() * distance);
    transform().SetRotation(camera->transform().Rotation());
}

void SwitchInterfaceSides::Describe(TypeBuilder<SwitchInterfaceSides>& type) {
    type.Field("tran", &SwitchInterfaceSides::tran);
}

bool SwitchInterfaceSides::IsCheckSwitchSides() {
    return !Platform::desktopLike() && MUI_data::Get(eCheck::switchInterfaceSides);
}

Routine SwitchInterfaceSides::Mirror() {
    co_await NextFrame();
    if (!IsCheckSwitchSides()) co_return;
    for (Object* group : tran) {
        if (!group) continue;
        NegateX(*group);
        // Children lie relative to their group, so both flip: a group at 8 with a child at -2
        // becomes -8 and 2. Deeper descendants are not flipped.
        for (Object* child : group->Children()) NegateX(*child);
        // The shortcuts of the flight interface read their side afresh.
        group->Broadcast("UpdateText");
    }
}

}  // namespace dovrask
