/*
 * Fits the flight controls and gauges to a plane's weapons and mode, and knows which parts of the
 * screen the HUD takes up. HudLayout acts when called: ShowArmament sets the mode's objects
 * through ShowModes, then the counts and buttons, and ends with the player's settings. HudStack
 * and HudText work by themselves: while enabled they stand in a static list, and LateUpdate
 * measures their area. Covers reads those stored areas, so its answer is as fresh as the last
 * LateUpdate. The lists hold plain pointers, which WhenDisabled has to take out.
 */
#include "flight/hud/hud_layout.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/hud/flight_aids.h"
#include "flight/plane/plane_body.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/settings/mui_data.h"
#include "ui/buttons/buttons.h"
#include "ui/mui_input.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Callers may pass the same text again and again; the label is set anew just when the words
// differ.
void Write(TextMesh* label, std::string text) {
    if (label && label->text != text) SetText(label, std::move(text));
}

/// Where the renderers that are switched on under an object lie on the screen, in pixels; empty without any.
Rect ScreenArea(const Object& root, auto&& include) {
    Bounds drawn;
    root.Visit([&](const Object& piece) {
        if (const auto* part = piece.Get<Renderer>(); part && part->IsEnabled() && include(piece))
            drawn.Add(part->WorldBounds());
    });
    const Camera* camera = MUI_Input::GetCamera();
    // Bounds to which nothing was added still have min above max. The result is then inside out as
    // well, from plus to minus infinity, which stands for empty.
    if (!camera || drawn.min.x > drawn.max.x) return {Vec2(kInfinity), Vec2(-kInfinity)};
    const Vec3 corner = camera->WorldToScreen(drawn.min), opposite = camera->WorldToScreen(drawn.max);
    // Either corner may land further left or lower on the screen, so the two are sorted per axis.
    return {glm::min(Vec2(corner), Vec2(opposite)), glm::max(Vec2(corner), Vec2(opposite))};
}

// A count of zero hides the counter, with everything below its object.
void ShowCount(TextMesh* counter, int count) {
    SetActive(counter, count > 0);
    Write(counter, std::to_string(count));
}

// The member pointer also tells which component to look for: &BombBay::bombs makes Weapon BombBay.
// A plane without that component counts as having none.
template <class Weapon>
int Stock(const PlaneBody& plane, int Weapon::*count) {
    const auto* weapon = plane.object().Get<Weapon>();
    return weapon ? weapon->*count : 0;
}

}  // namespace

void HudLayout::Describe(TypeBuilder<HudLayout>& type) {
    // The strings are the names that the fields are registered under and need not match the
    // members: "hideIfNoBackCannons" belongs to hideIfNoBackCanons.
    type.Field("cannon20mmText", &HudLayout::cannon20mmText)
        .Field("rocketText", &HudLayout::rocketText)
        .Field("bombText", &HudLayout::bombText)
        .Field("bombStockText", &HudLayout::bombStockText)
        .Field("torpedoText", &HudLayout::torpedoText)
        .Field("planesText", &HudLayout::planesText)
        .Field("bombModeButton", &HudLayout::bombModeButton)
        .Field("backCannonsButton", &HudLayout::backCannonsButton)
        .Field("kamikazeButton", &HudLayout::kamikazeButton)
        .Field("gunButton", &HudLayout::gunButton)
        .Field("aimButton", &HudLayout::aimButton)
        .Field("accelerateButton1", &HudLayout::accelerateButton1)
        .Field("accelerateButton2", &HudLayout::accelerateButton2)
        .Field("missileViewButton", &HudLayout::missileViewButton)
        .Field("planesListButton", &HudLayout::planesListButton)
        .Field("menuButton", &HudLayout::menuButton)
        .Field("levelButton", &HudLayout::levelButton)
        .Field("gunTemp", &HudLayout::gunTemp)
        .Field("accTemp", &HudLayout::accTemp)
        .Field("planeHP", &HudLayout::planeHP)
        .Field("hideInBombMode", &HudLayout::hideInBombMode)
        .Field("showInBombMode", &HudLayout::showInBombMode)
        .Field("hideInBackCannonsMode", &HudLayout::hideInBackCannonsMode)
        .Field("showInGunBackCannonsMode", &HudLayout::showInGunBackCannonsMode)
        .Field("showInMirrorBackCannonsMode", &HudLayout::showInMirrorBackCannonsMode)
        .Field("hideIfNoBackCannons", &HudLayout::hideIfNoBackCanons)
        .Field("bombModeIcon", &HudLayout::bombModeIcon)
        .Field("backCannonsIcon", &HudLayout::backCannonsIcon)
        .Field("bombModeMaterial_ON", &HudLayout::bombModeMaterial_ON)
        .Field("backCannonsMaterial", &HudLayout::backCannonsMaterial)
        .Field("mirrorMaterial", &HudLayout::mirrorMaterial);
}

// bombStockText, kamikazeButton, accelerateButton2 and levelButton are not asked for here, so a
// layout may lack them and code that uses them must allow for null.
void HudLayout::Validate(Findings& findings) const {
    findings.Require(cannon20mmText && rocketText && bombText && torpedoText && planesText, "a count is missing");
    findings.Require(bombModeButton && backCannonsButton && gunButton && aimButton && accelerateButton1 &&
                         missileViewButton && planesListButton && menuButton,
                     "a button is missing");
    findings.Require(gunTemp && accTemp && planeHP, "a gauge is missing");
}

void HudLayout::WhenCreated() {
    // Has to be read before ShowModes below, which puts this very material on the icon. It is not
    // a described field, so the icon is its one source.
    if (bombModeIcon) bombModeMaterial_OFF = bombModeIcon->GetMaterial();
    // Weapon counts and these buttons stay hidden until ShowArmament knows the plane.
    for (TextMesh* counter : {cannon20mmText, rocketText, bombText, torpedoText}) SetActive(counter, false);
    for (Object* button : {bombModeButton, kamikazeButton, missileViewButton}) SetActive(button, false);
    ShowModes(false, false, false);
}

void HudLayout::ShowArmament(const PlaneBody& plane, bool bombMode, bool rearMode) {
    const bool hasRearGuns = !plane.backCannons.empty();
    ShowModes(bombMode, rearMode, hasRearGuns);

    const int bombs = Stock(plane, &BombBay::bombs);
    ShowCount(cannon20mmText, Stock(plane, &Cannon20mm::ammo));
    ShowCount(rocketText, Stock(plane, &RocketBay::rockets));
    ShowCount(torpedoText, Stock(plane, &TorpedoBay::torpedos));
    // The bombs are counted in one of two places: with four left, bombText shows 4 in bomb mode
    // and bombStockText is hidden, and outside it the other way round.
    ShowCount(bombText, bombMode ? bombs : 0);
    ShowCount(bombStockText, bombMode ? 0 : bombs);
    // Stays in bomb mode even at zero bombs, so that the switch is still there to leave the mode
    // after the last drop.
    SetActive(bombModeButton, bombMode || bombs > 0);
    // In the rear view the rear guns decide, otherwise the plane's cannon; in bomb mode there is
    // no gun button at all.
    SetActive(gunButton, !bombMode && (rearMode ? hasRearGuns : plane.HasCannon()));
    SetActive(kamikazeButton, plane.IsKamikaze());
    ApplySettings();
}

void HudLayout::ShowModes(bool bombMode, bool rearMode, bool hasRearGuns) {
    SetActive(hideInBombMode, !bombMode);
    SetActive(showInBombMode, bombMode);
    SetActive(hideInBackCannonsMode, !rearMode);
    // The rear view is either a gun position or, on a plane without rear guns, a mirror, so at
    // most one of these two groups is on. hideIfNoBackCanons goes in the mirror view alone.
    SetActive(showInGunBackCannonsMode, rearMode && hasRearGuns);
    SetActive(showInMirrorBackCannonsMode, rearMode && !hasRearGuns);
    SetActive(hideIfNoBackCanons, !rearMode || hasRearGuns);
    if (bombModeIcon) bombModeIcon->SetMaterial(bombMode ? bombModeMaterial_ON : bombModeMaterial_OFF);
    // Follows the plane and not the mode, so the button tells beforehand whether it leads to guns
    // or to the mirror.
    if (backCannonsIcon) backCannonsIcon->SetMaterial(hasRearGuns ? backCannonsMaterial : mirrorMaterial);
}

void HudLayout::ShowTorpedoReady(bool ready) const {
    // The alpha is carried over because ApplySettings keeps the player's transparency in it.
    if (torpedoText) torpedoText->color = (ready ? kWhite : Color{1, 0.6f, 0.5f}).WithAlpha(torpedoText->color.a);
}

void HudLayout::ShowPlaneCount(int playable, int present) const {
    if (!planesText) return;
    SetActive(planesText->object().Parent(), present > 0);
    // Two playable of three present reads "2/3"; when all are playable it is just "3".
    Write(planesText, playable < present ? fmt::format("{}/{}", playable, present) : std::to_string(present));
}

void HudLayout::ShowGauge(Renderer* gauge, float progress, bool shown) {
    SetActive(gauge, shown);
    if (gauge && shown) gauge->OwnMaterial().SetFloat("_progress", progress);
}

void HudLayout::ApplySettings() const {
    // The levelling button goes while the virtual joystick is in use.
    SetActive(levelButton, !MUI_data::Get(eCheck::useVirtualJoystick));
    for (TextMesh* counter : {cannon20mmText, rocketText, bombText, bombStockText, torpedoText, planesText}) {
        if (counter) counter->color.a = MUI_data::GetFloat(eSlider::UItransparency);
    }
}

void HudLayout::BlinkBoosters(bool blinking) {
    // Off for the first 0.3 of every 0.8 seconds. When blinking ends, off turns false, and one
    // more pass brings the icons back.
    const bool off = blinking && std::fmod(Time::Now(), 0.8f) < 0.3f;
    if (std::exchange(accelerateBlinkOff, off) == off) return;
    for (const Object* button : {accelerateButton1, accelerateButton2}) {
        // Hides the icon and not the button, since an action works only while its control is
        // shown.
        if (button) SetActive(button->Find("Icon"), !off);
    }
}

void HudLayout::SetTouchable(bool touchable) const {
    // Inactive objects are included, so that a button that appears later already has the right
    // state.
    for (Collider* area : object().GetAllInChildren<Collider>(eSearch::includeInactive)) {
        area->SetEnabled(touchable);
        // Enabling all colliders would also wake those that dive mode hides, so the rule on the
        // same object is asked after each one.
        if (auto* rule = area->object().Get<VisibleInDiveMode>()) rule->UpdateVisibleItem(*area);
    }
}

void HudLayout::IgnoreBackKey() const {
    // A layout without a menu button, or a menu button without this component, has nothing to
    // remove.
    if (auto* backKey = menuButton ? menuButton->Get<MUI_backButton>() : nullptr) backKey->Remove();
}

void HudStack::Describe(TypeBuilder<HudStack>& type) {
    type.Field("first", &HudStack::first).Field("step", &HudStack::step).Order(40);
}

bool HudStack::Covers(const Rect& screenArea) {
    return HudText::Covers(screenArea) ||
           std::ranges::any_of(shown, [&](const HudStack* stack) { return stack->area.Overlaps(screenArea); });
}

void HudStack::LateUpdate() {
    Vec3 place = first;
    for (Object* item : object().Children()) {
        // A hidden child takes no place: with a step of (0, -2, 0) and the second of three hidden,
        // the third moves up to -2 instead of -4.
        if (!item->IsActiveSelf()) continue;
        if (item->transform().LocalPosition() != place) item->transform().SetLocalPosition(place);
        place += step;
    }
    // Measured after the children have been placed, so that the area fits the new line-up.
    area = ScreenArea(object(), [](const Object&) { return true; });
}

bool HudText::Covers(const Rect& screenArea) {
    return std::ranges::any_of(shown, [&](const HudText* text) { return text->area.Overlaps(screenArea); });
}

void HudText::LateUpdate() {
    // A label with nothing to say still has a renderer.
    area = ScreenArea(object(), [](const Object& piece) {
        // Pieces without a TextMesh, such as a plate, always count; a label counts when it has
        // words.
        const auto* words = piece.Get<TextMesh>();
        return !words || !words->text.empty();
    });
}

}  // namespace dovrask
