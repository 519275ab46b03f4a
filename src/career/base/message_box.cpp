/*
 * Runs the one message box of the base. The static Show functions all come to Open, which picks
 * buttons and portrait, shows the object and has Write fit the background to the text. Closing
 * only hides the object; WhenDisabled then undoes what opening did to the colours and the radio.
 */
#include "career/base/message_box.h"

#include "career/base/base_menu.h"
#include "career/hangar/player_planes.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "records/player.h"
#include "ui/layout/measure.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"
#include "world/sky/color_setup.h"

namespace dovrask {
namespace {

// These are positions in buttons and in the shown array of ShowButtons, so all three must keep the
// same order.
enum { kOk, kOkBesideOffer, kYes, kNo, kOffer };

constexpr int kColorStyle = 8;
constexpr float kLowerEdge = -4.9f;

std::string DescriptionOf(const PlaneBody& plane) {
    const std::string description = Trl::Get(plane.myName + "_D");
    // Inactive objects are searched too, so a bay that is switched off still counts.
    const auto* bay = plane.object().GetInChildren<BombBay>(eSearch::includeInactive);
    return bay && bay->diveBomber ? description + "\n" + Trl::Get("tDiveBomberInfo") : description;
}

}  // namespace

void MessageBox::Describe(TypeBuilder<MessageBox>& type) {
    using Self = MessageBox;
    type.Field("tm", &Self::tm)
        .Needed()
        .Field("bkg", &Self::bkg)
        .Needed()
        .Field("anchorL", &Self::anchorL)
        .Needed()
        .Field("portraits", &Self::portraits)
        .Field("buttons", &Self::buttons)
        .Method("Yes", &Self::Yes)
        .Method("Close", &Self::Close);
}

void MessageBox::WhenCreated() {
    instance = this;
    // The box starts hidden. wasOpened is still false, so hiding it here restores no colours and
    // stops no radio.
    object().SetActive(false);
}

void MessageBox::WhenDisabled() {
    // The exchange clears the flag, so the clean-up runs once for each opening.
    if (!std::exchange(wasOpened, false)) return;
    BaseMenu::RestoreColorSet();
    Radio::Stop();
    Radio::KeepClearOf(std::nullopt);
}

void MessageBox::ShowGoldInApp() {
    ShowGoldInApp(Trl::Get("tNoGoldWarning"));
}

void MessageBox::Open(std::string_view text, eSpeaker speaker, eButtons set) {
    // The last answer is cleared even when there is no box. A caller then finds it closed at once
    // and reads no.
    yes = false;
    if (!instance) return Log::Warning("There is no message box to say: {}", text);
    MessageBox& box = *instance;
    box.wasOpened = true;
    box.ShowButtons(set);
    ColorSetup::Set(kColorStyle);

    SetActive(box.portraits, false);
    // The portraits run through all nations for one speaker before the next. With 4 nations,
    // speaker 1 and nation 2 give 1 * 4 + 2 = 6. An index past the end shows no portrait.
    const int portrait = ToInt(speaker) * ToInt(eNation::num) + ToInt(Player::nation);
    if (Player::nation != eNation::num && portrait < std::ssize(box.portraits))
        SetActive(box.portraits[portrait], true);

    box.object().SetActive(true);
    box.Write(text);
    if (auto* window = box.object().Get<ControllerSelectionWindow>())
        window->SelectObject(box.buttons[set == eButtons::yesNo ? kYes : kOk]);
}

void MessageBox::ShowButtons(eButtons set) const {
    // The offer also needs its own button in the scene, the fifth. Where gold is not sold, a gold
    // offer falls back to the plain OK.
    const bool sellsGold = Platform::useIAP() && !Platform::inappsForGold && buttons.size() > kOffer;
    const bool offer = set == eButtons::goldOffer && sellsGold;
    const bool question = set == eButtons::yesNo;
    const std::array shown{!question && !offer, offer, question, question, offer};
    for (size_t i = 0; i < std::min(buttons.size(), shown.size()); ++i) SetActive(buttons[i], shown[i]);
}

void MessageBox::Write(std::string_view text) const {
    Object& label = tm->object();
    label.Offer("SetWidth", InParentUnits(label, anchorL->transform().Position() - label.transform().Position()).x);
    // The two empty lines are room for the buttons.
    SetText(tm, fmt::format("{}\n\n", text));
    // The background is moved by the height of the text, so longer messages reach higher: a height
    // of 3 puts it at -4.9 + 3 = -1.9.
    const float height = InParentUnits(*bkg, tm->WorldBounds().Size()).y;
    SetLocalXY(bkg->transform(), {bkg->transform().LocalPosition().x, kLowerEdge + height});

    float top = -kInfinity;
    // The highest edge of any part of the background is what the radio has to stay clear of, until
    // WhenDisabled lifts the limit.
    for (const Renderer* part : bkg->GetAllInChildren<Renderer>()) top = std::max(top, part->WorldBounds().max.y);
    Radio::KeepClearOf(top);
}

void ShowMessageBox::Describe(TypeBuilder<ShowMessageBox>& type) {
    using Self = ShowMessageBox;
    type.Field("text", &Self::text)
        .Field("mechanic", &Self::mechanic)
        .Field("plane", &Self::plane)
        .Method("Click", &Self::Click);
}

void ShowMessageBox::Validate(Findings& findings) const {
    // The text is not used when the plane is described, so its key is required only otherwise.
    if (!plane) findings.RequireTextKey(text);
}

void ShowMessageBox::Click() const {
    if (plane && !PlayerPlanes::planeBody) return Log::Warning("There is no plane to describe");
    const std::string message = plane ? DescriptionOf(*PlayerPlanes::planeBody) : Trl::Get(text);
    mechanic ? MessageBox::ShowMechanic(message) : MessageBox::Show(message);
}

}  // namespace dovrask
