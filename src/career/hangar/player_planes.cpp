/*
 * Keeps one plane on the hangar's stand and does the work of the buttons round it. A plane gets
 * there through LoadPlane if the career owns it, or through StartPlaneShop if it is for sale; both
 * set the mode, swap the model in Place and rewrite the texts in Print. Purchases, repairs and
 * orders to fly go to Orders, whose answer picks the message. The inShop flag tells whether pIndex
 * or sIndex is current, and in the shop playerPlane still holds the last owned plane.
 */
#include "career/hangar/player_planes.h"

#include "career/base/base_camera.h"
#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "career/base/orders.h"
#include "career/hangar/plane_sheet.h"
#include "career/paint/plane_stand.h"
#include "career/shop/iap_manager.h"
#include "career/shop/purchase_button.h"
#include "cloud/cloud_save_checkbox.h"
#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "input/controller_input.h"
#include "records/livery.h"
#include "ui/layout/measure.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Indexed with ToInt of the nation, so a nation added to eNation needs an entry here as well.
constexpr std::array kShopLiveries{0, 100, 230, 300, 420};  // by nation
constexpr float kSpansAcrossShadow = 1.25f;

// Takes the widest single part, not the extent of all parts together: parts 4 and 9 wide give 9.
// The bounds are in world space, so the result includes the parent's scale and depends on how the
// plane is turned.
float Span(const Object& plane) {
    float span = 0;
    for (const MeshRenderer* part : plane.GetAllInChildren<MeshRenderer>())
        span = std::max(span, part->WorldBounds().Size().x);
    return span;
}

/// The camera cannot back away far under the roof, so a plane wider than a fighter is shown smaller than it is.
float ScaleToFitView(float span) {
    constexpr float kFighterSpan = 11;
    // Beyond 11 only 22% of the extra width is shown: a span of 31 is to appear as 11 + 0.22 * 20
    // = 15.4, so the factor is 15.4 / 31, about 0.5.
    return span <= kFighterSpan ? 1 : Lerp(kFighterSpan, span, 0.22f) / span;
}

// A key that the configuration lacks leaves the built-in value in place.
void ReadRemoteSettings() {
    const auto read = [](std::string_view key, float& factor) {
        if (GameConfig::HaveConfigValue(key)) factor = GameConfig::GetConfigValueAsFloat(key);
    };
    read("priceMultiply1_basicMode", Prices::priceMultiply1_basicMode);
    read("priceMultiply2_basicMode", Prices::priceMultiply2_basicMode);
    read("priceMultiply3_basicMode", Prices::priceMultiply3_basicMode);
    if (constexpr auto kKey = "tutorialFreePlaneMaxPrice_basicMode"; GameConfig::HaveConfigValue(kKey)) {
        Prices::tutorialFreePlaneMaxPrice_basicMode = GameConfig::GetConfigValueAsInt(kKey);
    }
}

// One key serves twice: the radio gets it as it is, and the text is looked up with t_ in front, as
// in t_NoFreeWorkshops.
void MechanicSays(std::string_view line) {
    Radio::MessageBase(line);
    MessageBox::ShowMechanic(Trl::Get(fmt::format("t_{}", line)));
}

bool IsOffered(std::string_view id) {
    if (id == "Af__P40_Warhawk" && !Platform::nintendoSwitch() && !GameConfig::GetConfigValueAsBool("ENP40Enabled"))
        return false;
    // An id without a body is left out here, because Place dereferences the body of a catalogue id
    // without a test.
    return PlayerPlane::GetBody(id);
}

/// The nearest index in that direction, round the list, that is wanted.
template <class Test>
std::optional<int> NextWanted(int from, int direction, int count, Test isWanted) {
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the added count: from 0
        // backwards among 5, -1 % 5 is -1, and (-1 + 5) % 5 is 4. The last step comes back to the
        // starting index, so a lone match is found again. With a count of 0 the loop never runs
        // and nothing is divided by zero.
        const int index = ((from + step * direction) % count + count) % count;
        if (isWanted(index)) return index;
    }
    return std::nullopt;
}

}  // namespace

void PlayerPlanes::Describe(TypeBuilder<PlayerPlanes>& type) {
    type.Field("catalogues", &PlayerPlanes::catalogues)
        .Field("hangarPos", &PlayerPlanes::hangarPos)
        .Needed()
        .Field("tm", &PlayerPlanes::tm)
        .Field("tmState", &PlayerPlanes::tmState)
        .Needed()
        .Field("tmStateButton", &PlayerPlanes::tmStateButton)
        .Field("checkboxDefaultPlane", &PlayerPlanes::checkboxDefaultPlane)
        .Field("paramsTM", &PlayerPlanes::paramsTM)
        .Field("paramsListTM", &PlayerPlanes::paramsListTM)
        .Field("buttonInfo", &PlayerPlanes::buttonInfo)
        .Field("tmP", &PlayerPlanes::tmP)
        .Needed()
        .Field("iapPrice", &PlayerPlanes::iapPrice)
        .Field("purchaseLoadoutText", &PlayerPlanes::purchaseLoadoutText)
        .Field("bombButtons", &PlayerPlanes::bombButtons)
        .Field("bombFrame", &PlayerPlanes::bombFrame)
        .Needed()
        .Method("ShowNextPlane", &PlayerPlanes::ShowNextPlane)
        .Method("ShowPrewPlane", &PlayerPlanes::ShowPrewPlane)
        .Method("ShowNextShopPlane", &PlayerPlanes::ShowNextShopPlane)
        .Method("ShowPrewShopPlane", &PlayerPlanes::ShowPrewShopPlane)
        .Method("ShowNextReadyToFlyPlane", &PlayerPlanes::ShowNextReadyToFlyPlane)
        .Method("Print", &PlayerPlanes::Print)
        .Method("EndPlaneShop", &PlayerPlanes::EndPlaneShop)
        .Method("TryPurchasePlane", &PlayerPlanes::TryPurchasePlane)
        .Method("ChangePlaneState", &PlayerPlanes::ChangePlaneState)
        .Method("OnSwitchIsDefaultPlane", &PlayerPlanes::OnSwitchIsDefaultPlane)
        .Method("Loadout", &PlayerPlanes::Loadout)
        .Method("ShowDescription", &PlayerPlanes::ShowDescription);
}

void PlayerPlanes::Validate(Findings& findings) const {
    for (const auto& ids : catalogues) {
        for (const std::string& id : ids) {
            const BombBay* bay = PlayerPlane::GetBombBay(id);
            // PrintLoadouts gives each loadout a button of its own, so a loadout beyond the last
            // button could not be picked. A type without a bomb bay needs none.
            findings.Require(!bay || bay->loadout.size() <= bombButtons.size(), "too few loadout buttons for " + id);
        }
    }
}

void PlayerPlanes::WhenStarted() {
    instance = this;
    // The static outlives the component, so a record left by an earlier hangar is dropped before
    // anything here reads it.
    playerPlane = nullptr;
    ReadRemoteSettings();
    // A nation at or past num would index beyond the end of the catalogues, so it counts as en.
    const int nation = ToInt(Player::nation < eNation::num ? Player::nation : eNation::en);
    newPlaneColorID = kShopLiveries[nation];
    std::ranges::copy_if(catalogues[nation], std::back_inserter(catalogue), IsOffered);
    if (!Player::communityMode) Run(ShowFirstPlane());
}

Routine PlayerPlanes::ShowFirstPlane() {
    co_await Frames(3);
    // One step forward from -1 lands on index 0. If that record's type has no body, the step goes
    // on to the next that has one.
    pIndex = -1;
    ShowNextPlane();
}

void PlayerPlanes::Update() {
    // The pages turn only while the window that holds the plane's name has the focus, so a key
    // meant for another window does not change the plane.
    if (!tm->object().IsActive() || !tm->object().GetInParents<ControllerSelectionWindow>()->IsFocusWindow()) return;
    // A gamepad's shoulder buttons belong to the tabs, so it turns the pages with its triggers.
    const bool gamepad = ControllerInput::HaveUIInputFromJoystick();
    if (gamepad ? ControllerInput::GetUIActionContext3() : ControllerInput::GetUIActionPrev()) ShowPrewShopPlane();
    if (gamepad ? ControllerInput::GetUIActionContext4() : ControllerInput::GetUIActionNext()) ShowNextShopPlane();
}

void PlayerPlanes::StepOwned(int direction) {
    // Records whose type has no body are passed over, since LoadPlane would turn them down and the
    // step would end without a change.
    const auto known = [](int index) { return Player::Career().planes[index]->GetBody(); };
    if (const auto next = NextWanted(pIndex, direction, Player::GetPlanesCount(), known)) LoadPlane(*next);
}

void PlayerPlanes::StepShop(int direction) {
    if (!inShop) return StepOwned(direction);
    // Types the career already owns are skipped. When none is left for sale, NextWanted returns
    // nothing and the stand stays as it is.
    const auto forSale = [this](int index) { return !Player::GetPlayerPlane(catalogue[index]); };
    if (const auto next = NextWanted(sIndex, direction, std::ssize(catalogue), forSale))
        StartPlaneShop(catalogue[*next]);
}

void PlayerPlanes::ShowNextReadyToFlyPlane(int direction) {
    // The plane on the stand is tried last, so if it is the only one ready it is simply loaded
    // again.
    const auto ready = [](int index) { return Player::Career().planes[index]->WillFly(); };
    if (const auto next = NextWanted(pIndex, direction, Player::GetPlanesCount(), ready)) LoadPlane(*next);
}

void PlayerPlanes::Place(std::string_view id) {
    SetActive(currentPlane, false);
    if (currentPlane) currentPlane->Destroy();
    // Span measures in world units under this parent, so the last plane's scale has to go first.
    // With a factor of 0.5 left on it, a span of 31 would measure 15.5 and get a factor of about
    // 0.77 instead of 0.5.
    hangarPos->transform().SetLocalScale(Vec3(1));
    currentPlane = PlayerPlane::GetBody(id)->object().Copy({.parent = hangarPos});
    hangarPos->transform().SetLocalScale(Vec3(ScaleToFitView(Span(*currentPlane))));
    currentPlane->Get<PlaneStand>()->StandOnWheels();
    // Taken from the copy and not from the template, because PlaneShadowHangar compares this
    // reference to notice that the stand has changed.
    planeBody = currentPlane->Get<PlaneBody>();
    BaseCamera::UpdateViewParams();
}

void PlayerPlanes::LoadPlane(int index) {
    const PlayerPlanePtr plane = Player::GetPlayerPlane(index);
    // Returns before any state is touched, so mode, index, model and texts still belong together
    // after a failed call.
    if (!plane || !plane->GetBody()) return;
    inShop = false;
    pIndex = index;
    playerPlane = plane;
    Place(plane->prefabID);
    // Paints the record in playerPlane on the model in currentPlane, so both must already be the
    // new ones.
    Repaint();
    currentPlane->Offer("LoadBombs", plane->loadoutID);
    Print();
    Run(ShowDamage());
}

void PlayerPlanes::Repaint() {
    playerPlane->Paint(*currentPlane);
}

Routine PlayerPlanes::ShowDamage() {
    co_await NextFrame();
    // The player may have entered the shop during that frame, and the model for sale must not take
    // the last owned plane's hull points. If another owned plane was loaded instead, model and
    // record have changed together and still match.
    if (!inShop) currentPlane->Get<Hull>()->SetHP(playerPlane->HP);
}

void PlayerPlanes::StartPlaneShop(std::string_view id) {
    inShop = true;
    // The id has to be in the catalogue: find returns the end for any other, which makes sIndex
    // equal to the size, and TryPurchasePlane uses sIndex as an index.
    sIndex = static_cast<int>(std::ranges::find(catalogue, id) - catalogue.begin());
    Place(id);
    // Painted from newPlaneColorID, as there is no record yet whose livery could be used.
    currentPlane->Send("SetColorID", LiveryForType(newPlaneColorID, id));
    currentPlane->Offer("LoadBombs", 0);
    Print();
}

void PlayerPlanes::EndPlaneShop() {
    // A purchase leaves its record at the back of the career's planes, so closing the shop after
    // buying shows the new plane.
    if (inShop) LoadPlane(Player::GetPlanesCount() - 1);
}

void PlayerPlanes::Print() {
    // Nothing has been placed yet, for instance in the frames before ShowFirstPlane loads a plane.
    if (!planeBody) return;
    SetText(tm, planeBody->GetPlaneName());
    SetActive(buttonInfo, Trl::HasTranslated(planeBody->myName + "_D"));
    SetText(paramsListTM, PlaneSheet::Captions(*planeBody));
    // In the shop playerPlane is a different plane from the one on the stand, so null is passed to
    // get the figures of the bare type.
    SetText(paramsTM, PlaneSheet::Values(*planeBody, inShop ? nullptr : playerPlane.get()));
    PrintLoadouts();
    // Everything below describes a record, and in the shop that would be the last owned plane.
    if (inShop) return ShowPrice(*tmP, iapPrice, *planeBody);

    const StateLine state = PlaneSheet::State(*playerPlane);
    SetText(tmState, state.text);
    tmState->color = state.color;
    SetText(tmStateButton, Trl::Get(fmt::format("tPlaneAction_{}", ToInt(playerPlane->state))));
    SetActive(checkboxDefaultPlane, playerPlane->WillFly() && Tutorial::IsFinished());
    checkboxDefaultPlane->SetChecked(playerPlane->isDefaultPlane);
}

void PlayerPlanes::PrintLoadouts() {
    std::vector<std::string> loadouts;
    if (const auto* bay = currentPlane->Get<BombBay>()) {
        std::ranges::transform(bay->loadout, std::back_inserter(loadouts), PlaneSheet::LoadoutText);
    }
    SetText(purchaseLoadoutText, fmt::to_string(fmt::join(loadouts, "\n\n")));
    SetActive(purchaseLoadoutText->object().Parent(), !loadouts.empty());

    // Hidden first and shown again only when the record's loadout has a button, so a type without
    // loadouts leaves no frame behind.
    bombFrame->SetActive(false);
    for (int i = 0; i < std::ssize(bombButtons); ++i) {
        // With 2 loadouts and 4 buttons, buttons 0 and 1 are shown and 2 and 3 hidden.
        bombButtons[i]->SetActive(i < std::ssize(loadouts));
        // In the shop the buttons get no text and no frame, since loadoutID belongs to the last
        // owned plane.
        if (inShop || i >= std::ssize(loadouts)) continue;
        SetText(bombButtons[i]->GetInChildren<TextMesh>(), loadouts[i]);
        if (i != playerPlane->loadoutID) continue;
        bombFrame->SetActive(true);
        SetLocalXY(bombFrame->transform(), bombButtons[i]->transform().LocalPosition());
    }
}

void PlayerPlanes::ShowDescription() const {
    MessageBox::Show(Trl::Get(planeBody->myName + "_D"));
}

void PlayerPlanes::Loadout(int id) {
    if (!playerPlane) return;
    // The exchange stores the new id and returns the old one, so picking the loadout already
    // chosen loads it again without a radio message.
    if (std::exchange(playerPlane->loadoutID, id) != id) Radio::Message(eRadio::bombsLoaded);
    currentPlane->Send("LoadBombs", id);
    currentPlane->Offer("FillRockets");
    Print();
}

void PlayerPlanes::ChangePlaneState() {
    if (!playerPlane) return;
    // One button serves all three states; Print captions it from the same state, so the caption
    // names the action that is taken here.
    switch (playerPlane->state) {
        case ePlaneState::stayInBase: TrySetFly(); break;
        case ePlaneState::fly: playerPlane->state = ePlaneState::stayInBase; break;
        case ePlaneState::damaged: TryStartRepair(); break;
    }
    Print();
}

void PlayerPlanes::TrySetFly() {
    switch (const eShortage shortage = Orders::SetToFly(*playerPlane)) {
        case eShortage::fuel:
            Radio::MessageBase("MechanicNoFuelForPlane");
            return MessageBox::ShowMechanic(
                Trl::GetFormat("t_MechanicNoFuelForPlane", Orders::FuelShortfall(*playerPlane)));
        // Success has no case of its own here, so eShortage::none reaches Refuse as well.
        default: return Refuse(shortage);
    }
}

void PlayerPlanes::TryStartRepair() {
    switch (const eShortage shortage = Orders::Repair(*playerPlane)) {
        case eShortage::none:
            // Orders::Repair is given only the record, so the model on the stand has to be told
            // separately.
            currentPlane->Send("RepairHull");
            MechanicSays("MechanicPlaneRepaired");
            return Radio::Message(eRadio::planeRepaired);
        case eShortage::workshops: return MechanicSays("NoFreeWorkshops");
        case eShortage::silver: return MechanicSays("NoSilverForRepairs");
        default: return Refuse(shortage);
    }
}

void PlayerPlanes::OnSwitchIsDefaultPlane() {
    if (playerPlane) Orders::SwitchDefaultPlane(*playerPlane);
    Print();
}

void PlayerPlanes::ShowPrice(PriceLabel& label, const PlaneBody& type) {
    const Price price = Prices::Plane(type);
    price.amount == 0 ? label.ShowFree() : label.Show(price);
}

std::string PlayerPlanes::StoreSku(const PlaneBody& type) {
    // Callers take the empty answer as the sign to sell through Orders, so the price shown and the
    // way of buying follow from the same test.
    if (!type.premiumOnly || !Platform::useIAP() || Platform::inappsForGold) return "";
    return IAPSku::FindSkuOfPlane(type.object().Name());
}

void PlayerPlanes::ShowPrice(PriceLabel& label, const Ref<IAP_click_Purchase>& storePrice, const PlaneBody& type) {
    const std::string sku = StoreSku(type);
    // Both labels are set on each call, because the plane shown before may have been sold the
    // other way.
    label.object().SetActive(sku.empty());
    SetActive(storePrice, !sku.empty());
    if (sku.empty()) return ShowPrice(label, type);
    if (storePrice) storePrice->SetSku(sku);
}

void PlayerPlanes::TryPurchasePlane() {
    if (!inShop || !planeBody) return;
    if (const std::string sku = StoreSku(*planeBody); !sku.empty()) {
        // The store grants the plane; the hangar says so once the store's word on it is closed.
        const Ref<PlayerPlanes> self(this);
        return IAPManager::BuySku(
            sku,
            [self](const std::string& bought) {
                if (self) self->CallbackAfterPremiumPlanePurchase(bought);
            },
            true);
    }
    const std::string& id = catalogue[sIndex];
    // The livery is worked out as in StartPlaneShop, so the plane is delivered as it was shown
    // unless newPlaneColorID has changed since.
    switch (const eShortage shortage = Orders::BuyPlane(id, LiveryForType(newPlaneColorID, id))) {
        case eShortage::none: {
            // The new record is the last one. It becomes the current plane before its name is read
            // for the message.
            playerPlane = Player::Career().planes.back();
            const char* news = Player::basicMode ? "t_PlanePurchased_basicMode" : "t_PlanePurchased";
            Radio::MessageBase("PlanePurchased");
            MessageBox::Show(Trl::GetFormat(news, playerPlane->GetName()));
            Radio::Message(eRadio::planePurchased);
            break;
        }
        case eShortage::gold: {
            const char* key = Platform::paidGame() ? "t_NotEnoughGoldToBuyPlane_paid" : "t_NotEnoughGoldToBuyPlane";
            Radio::MessageBase("NotEnoughGoldToBuyPlane");
            return MessageBox::ShowGoldInApp(
                Trl::GetFormat(key, planeBody->GetPlaneName(), Prices::Plane(*planeBody).amount));
        }
        default: Refuse(shortage);
    }
    // Not reached when gold is short: that case returns above and leaves the plane for sale on the
    // stand.
    BaseMenu::instance->menuButtonPlanes->Send("Click");
}

void PlayerPlanes::CallbackAfterPremiumPlanePurchase(const std::string& sku) {
    // The store names a product, so the record is found by way of the type it sells. If the career
    // has no such plane, nothing is announced or saved.
    playerPlane = Player::GetPlayerPlane(IAPSku::GetPlanePrefabID(sku));
    if (!playerPlane) return;
    Radio::MessageBase("PlanePurchased");
    MessageBox::Show(Trl::GetFormat("t_PlanePurchased_basicMode", playerPlane->GetName()));
    Radio::Message(eRadio::planePurchased);
    Player::SaveImmediatelyAfterImportantChange();
    // Tested here because the store can answer after the menu has gone.
    if (BaseMenu::instance) BaseMenu::instance->menuButtonPlanes->Send("Click");
}

void PlaneShadowHangar::Update() {
    // Measuring walks all the plane's renderers, so it is done only when the plane on the stand
    // changes.
    if (plane == PlayerPlanes::planeBody) return;
    plane = PlayerPlanes::planeBody;
    Renderer& shadow = *object().Get<Renderer>();
    shadow.SetEnabled(plane && plane->shadow);
    if (!plane) return;
    shadow.OwnMaterial().SetTexture("_MainTex", plane->shadow);
    // Place has already scaled the model, so the shadow shrinks with it: a plane shown 16 wide
    // gets 1.25 * 16 = 20.
    transform().SetLocalScale(Vec3(kSpansAcrossShadow * Span(plane->object())));
}

}  // namespace dovrask
