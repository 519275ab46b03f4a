/*
 * Fills the panel from which the player commands the planes: one row per plane, copied from a
 * template, and a last row for the bomber token. Enabling the panel builds the rows afresh, and
 * SetPlane ties each to its plane. A press then goes to PlaneTag::PressButton, which changes the
 * plane's AIPilot, and UpdateColors reads the pilot back into buttons, tints and status. SetPlane
 * has to come first, because UpdateColors and the status text use planeBody without a test.
 */
#include "flight/hud/planes_list.h"

#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/language/trl.h"
#include "input/controller_input.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kRowPitch = 2.2f;
constexpr Color kGreen{0.6f, 1, 0.6f};
constexpr Color kGrey{0.7f, 0.7f, 0.7f};
constexpr Color kDim{0.4f, 0.4f, 0.4f};

void Acknowledge() {
    Radio::ResetDelay(eRadio::roger);
    Radio::Message(eRadio::roger);
}

int BomberTokens() {
    return Sortie::bomberTokens();
}

}  // namespace

void PlaneTag::Describe(TypeBuilder<PlaneTag>& type) {
    type.Field("tn", &PlaneTag::tn)
        .Field("ts", &PlaneTag::ts)
        .Field("buttons", &PlaneTag::buttons)
        .Field("hp", &PlaneTag::hp)
        .Field("portrait", &PlaneTag::portrait)
        .Field("selector", &PlaneTag::selector)
        .Method("PressButton", &PlaneTag::PressButton);
}

void PlaneTag::Validate(Findings& findings) const {
    // The buttons are picked by eControl as a plain index, so a shorter list would be read past
    // its end.
    findings.Require(tn && ts && hp && portrait && selector && buttons.size() >= kControls, "a part is missing");
    for (const char* key : {"tActivePlane", "tFlyingToReload", "tHeadingBase", "tHeadingToMission", "tShortCannon20mm",
                            "tShortRocket", "tShortBomb", "tShortTorpedo"}) {
        findings.RequireTextKey(key);
    }
}

void PlaneTag::SetPlane(PlaneBody& plane) {
    planeBody = plane;
    const bool isPlayer = plane.IsCurrent();
    SetText(tn, isPlayer ? fmt::format("{} {}", plane.GetPlaneName(), Trl::Get("tActivePlane")) : plane.GetPlaneName());
    // Other rows keep the colour that the template gave them.
    if (isPlayer) tn->color = kWhite;
    hp->OwnMaterial().SetFloat("_progress", plane.hull->GetDamage());
    // A plane without an icon shows no portrait at all, rather than the template's picture.
    portrait->SetEnabled(plane.icon != nullptr);
    portrait->OwnMaterial().SetTexture("_MainTex", plane.icon);

    selector->SetActive(isPlayer);
    // Frames the button for taking control in the player's own row, moved 0.2 along the axis so
    // that the two do not lie in one plane.
    selector->transform().SetPosition(buttons[kTakeControl]->transform().Position() - kForward * 0.2f);
    if (auto* frame = selector->Get<Renderer>()) {
        frame->OwnMaterial().SetColor("_Color",
                                      ControllerInput::HaveUIInputFromJoystick() ? kGamepadSelection : kWhite);
    }
    // The player already flies this plane, so the face of its button is made fully transparent.
    Tint(kTakeControl, isPlayer ? kWhite.WithAlpha(0) : kDim);
    UpdateColors();
}

void PlaneTag::UpdateColors() {
    const AIPilot& pilot = *planeBody->aiPilot;
    const bool takesOrders = !planeBody->IsKamikaze() && pilot.CanBePlayedByPlayer(true);
    // The plane that the player flies keeps its attack switches, as they also serve its pilot's
    // flags, but is not sent to reload or home.
    const bool isWingman = takesOrders && !planeBody->IsCurrent();
    SetText(ts, StatusText());

    SetActive(buttons[kPlanes], takesOrders);
    SetActive(buttons[kVehicles], takesOrders);
    // Offered to a plane just while HasMaxBombs holds, on top of taking orders.
    SetActive(buttons[kStructures], takesOrders && pilot.HasMaxBombs());
    SetActive(buttons[kReload], isWingman && pilot.CanReload());
    // The order to fly home appears after four missions flown, or sooner once the tutorial is
    // done.
    SetActive(buttons[kFlyHome], isWingman && (Sortie::missionsFlown() >= 4 || Sortie::tutorialDone()));
    Tint(kPlanes, pilot.attackPlanes ? kGreen : kGrey);
    Tint(kVehicles, pilot.attackVehicles ? kGreen : kGrey);
    Tint(kStructures, pilot.attackStructures ? kGreen : kGrey);
}

void PlaneTag::Tint(eControl control, const Color& color) const {
    if (auto* face = buttons[control]->Get<Renderer>()) face->OwnMaterial().SetColor("_Color", color);
}

// The first state that applies wins: kamikaze, reloading, flying home, out of range, and at last
// the ammunition.
std::string PlaneTag::StatusText() const {
    const AIPilot& pilot = *planeBody->aiPilot;
    if (planeBody->IsKamikaze()) return "";
    if (pilot.flyReload) {
        // Start plus longest duration less the present time: begun at 100 with 60 allowed, 30
        // seconds are left at 130. The cast below cuts off fractions.
        const float left = static_cast<float>(pilot.flyReloadTime + AIPilot::maxFlyReloadTime) - Time::Now();
        return Trl::GetFormat("tFlyingToReload", static_cast<int>(left));
    }
    if (pilot.flyHome) return Trl::Get("tHeadingBase");

    const float beyond = Length(planeBody->transform().Position()) - AIPilot::kCommandRange;
    // Thousands of units beyond the command range, counted from the started one: 400 reads 1 and
    // 2500 reads 3, so 0 never appears.
    return beyond > 0 ? Trl::GetFormat("tHeadingToMission", static_cast<int>(beyond / 1000) + 1) : AmmoText();
}

std::string PlaneTag::AmmoText() const {
    std::string lines;
    const auto add = [&lines](std::string_view key, int count) {
        // The line break goes before an entry, and not before the first, so the text never ends in
        // an empty line.
        lines += (lines.empty() ? "" : "\n") + Trl::GetFormat(key, count);
    };
    const Object& plane = planeBody->object();
    // A cannon is listed even when empty; rockets, bombs and torpedoes must first report that they
    // have stock.
    if (auto* cannon = plane.Get<Cannon20mm>()) add("tShortCannon20mm", cannon->ammo);
    if (auto* rails = plane.Get<RocketBay>(); rails && rails->HasRocket()) add("tShortRocket", rails->rockets);
    if (auto* bay = plane.Get<BombBay>(); bay && bay->HasBombs()) add("tShortBomb", bay->bombs);
    if (auto* rack = plane.Get<TorpedoBay>(); rack && rack->HasTorpedo()) add("tShortTorpedo", rack->torpedos);
    return lines;
}

void PlaneTag::PressButton(eOrder order) {
    // Asked again here, because the plane may have been lost or stopped taking orders since the
    // row was drawn.
    if (!planeBody || !planeBody->aiPilot->CanBePlayedByPlayer(true)) return;
    AIPilot& pilot = *planeBody->aiPilot;
    // Any order drops the present target, so that one chosen under the old switches is not pursued
    // further.
    pilot.SetTarget(nullptr);
    switch (order) {
        case eOrder::attackPlanes: pilot.attackPlanes = !pilot.attackPlanes; break;
        case eOrder::attackVehicles: pilot.attackVehicles = !pilot.attackVehicles; break;
        case eOrder::attackStructures: pilot.attackStructures = !pilot.attackStructures; break;
        case eOrder::flyHome: pilot.FlyHome(); break;
        case eOrder::reload:
            if (pilot.CanReload()) pilot.FlyReload();
            break;
        case eOrder::takeControl:
            PlaneSteering::SetPlane(planeBody);
            // Closes the panel by way of its own button, after the plane has been handed over.
            buttons[kClosePanel]->Send("Click");
            break;
    }
    // Relies on eOrder listing the attack orders first, up to attackStructures; an order put in
    // before them would be acknowledged too.
    if (order <= eOrder::attackStructures || order == eOrder::flyHome) Acknowledge();
    UpdateColors();
}

void PlanesList::Describe(TypeBuilder<PlanesList>& type) {
    type.Field("planeTag", &PlanesList::planeTag)
        .Needed()
        .Field("bomberToken", &PlanesList::bomberToken)
        .Needed()
        .Field("bomberTokenName", &PlanesList::bomberTokenName)
        .Field("bomberTokenIcon", &PlanesList::bomberTokenIcon)
        .Needed()
        .Field("bomberTokenUseButton", &PlanesList::bomberTokenUseButton)
        .Needed()
        .Method("BuildButtons", &PlanesList::BuildButtons)
        .Method("OnUseBomberToken", &PlanesList::OnUseBomberToken);
}

void PlanesList::WhenEnabled() {
    Radio::Message(eRadio::readyForOrders);
    BuildButtons();
}

void PlanesList::BuildButtons() {
    // The list is emptied before the loop, as its size numbers and places the new rows from 0. The
    // old ones are switched off too, so that they do not show beside the new.
    for (Object* tag : std::exchange(buttons, {})) {
        tag->SetActive(false);
        tag->Destroy();
    }
    for (PlaneBody* plane : PlaneSteering::GetPlanes()) {
        // The list of planes can hold empty entries, which get no row and leave no gap.
        if (!plane) continue;
        Object& tag = planeTag->Copy({planeTag->Parent()});
        tag.SetName(fmt::format("Plane{}", buttons.size()));
        PlaceInRow(tag, buttons.size());
        tag.SetActive(true);
        tag.Get<PlaneTag>()->SetPlane(*plane);
        buttons.emplace_back(tag);
    }

    // The token follows the last plane: after three rows it has index 3 and lies 6.6 below the
    // template's place.
    PlaceInRow(*bomberToken, buttons.size());
    bomberToken->SetActive(BomberTokens() > 0);
    if (BomberTokens() > 0) ShowToken();
    NoteContentsChanged(*planeTag);
    // Told last, when the rows that can be selected are all in place.
    if (auto* window = object().Get<ControllerSelectionWindow>()) window->OnChangedContents();
}

void PlanesList::PlaceInRow(Object& row, size_t index) const {
    row.transform().SetLocalPosition(planeTag->transform().LocalPosition() +
                                     kDown * kRowPitch * static_cast<float>(index));
}

void PlanesList::ShowToken() const {
    SetText(bomberTokenName, fmt::format("{}x {}", BomberTokens(), Sortie::bomberTokenName()));
    // Without a picture of its own, the token keeps the material that the icon has.
    if (MaterialPtr picture = Sortie::bomberTokenPicture()) bomberTokenIcon->SetMaterial(picture);
    bomberTokenUseButton->SetActive(!Sortie::bombersCalled());
}

void PlanesList::OnUseBomberToken() {
    // The same conditions that hide the row or its button, tested again so that a second press
    // calls no second raid.
    if (BomberTokens() <= 0 || Sortie::bombersCalled()) return;
    Sortie::callBombers();
    // Drawn again after the call, so that the count is current and the button goes.
    ShowToken();
    Run(AnnounceBombers());
}

Routine PlanesList::AnnounceBombers() {
    // Waits in real seconds, so that the radio call does not hang on the speed of the game's
    // clock.
    co_await RealSeconds(1);
    Radio::Message(eRadio::startBombingRun);
}

}  // namespace dovrask
