/*
 * Shows the upgrades of the plane on the stand and sells their next levels. UpgradesList keeps its
 * child buttons in step with the shared playerPlane, a click on a button opens the buy window for
 * that upgrade, and the window places the order through Orders::Upgrade, then prints itself and
 * the hangar again.
 */
#include "career/hangar/upgrades.h"

#include "career/base/orders.h"
#include "career/hangar/plane_sheet.h"
#include "career/hangar/player_planes.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {

void UpgradeBuyWindow::Describe(TypeBuilder<UpgradeBuyWindow>& type) {
    type.Extends<LevelOffer>()
        .Method("Buy", &UpgradeBuyWindow::Buy)
        .Method("BuyByToken", &UpgradeBuyWindow::UpgradeByToken);
}

void UpgradeBuyWindow::SetUpgrade(eUpgrade chosen, const MaterialPtr& picture) {
    // The window holds the record itself, so a later change of plane in the hangar does not
    // redirect the purchase.
    plane = PlayerPlanes::playerPlane;
    upgrade = chosen;
    Open(picture);
    Print();
}

void UpgradeBuyWindow::Print() const {
    std::string description = fmt::format("tUpgradeD_{}", ToInt(upgrade));
    // The ordinary text stays where basicMode has no wording of its own.
    if (Player::basicMode && Trl::Has(description + "_basicMode")) description += "_basicMode";
    SetText(tm, PlaneSheet::UpgradeTitle(*plane, upgrade));
    SetText(tmD, Trl::Get(description) + '\n' + PlaneSheet::UpgradeFigures(*plane, upgrade));
    const int level = plane->GetUpgrade(upgrade);
    ShowOffer(level, Prices::Upgrade(level), plane->CanUpgrade(upgrade), eToken::upgrade);
}

void UpgradeBuyWindow::Fit(bool byToken) const {
    if (const eShortage shortage = Orders::Upgrade(*plane, upgrade, byToken); shortage != eShortage::none)
        return RefusePrice(shortage);
    Radio::Message(eRadio::planeUpgraded);
    Print();
    // The hangar's figures come from the same record and would otherwise show the old level.
    PlayerPlanes::instance->Print();
}

void UpgradeButton::Describe(TypeBuilder<UpgradeButton>& type) {
    type.Field("upgrade", &UpgradeButton::upgrade)
        .Field("icon", &UpgradeButton::icon)
        .Needed()
        .Field("progress", &UpgradeButton::progress)
        .Field("buyWindow", &UpgradeButton::buyWindow)
        .Needed()
        .Method("Click", &UpgradeButton::Click);
}

void UpgradeButton::ShowFor(const PlayerPlane& plane) const {
    // UpgradesList makes this call, so a hidden button comes back once a plane that can have the
    // upgrade is loaded.
    object().SetActive(plane.HaveUpgrade(upgrade));
    ShowLevel(progress, plane.GetUpgrade(upgrade));
}

void UpgradeButton::Click() const {
    if (PlayerPlanes::playerPlane) buyWindow->SetUpgrade(upgrade, icon->GetMaterial());
}

void UpgradesList::Update() {
    if (!PlayerPlanes::playerPlane) return;
    // Each child must carry an UpgradeButton, as the result is used without a test.
    for (const Object* button : object().Children()) button->Get<UpgradeButton>()->ShowFor(*PlayerPlanes::playerPlane);
}

}  // namespace dovrask
