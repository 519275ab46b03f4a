/*
 * Draws the shop: lines that show a product with its price and ownership, and the window that
 * fills itself with such lines for the chosen tab. The window picks the products for the career,
 * copies a template for each and hands it the sku. The button fetches texts and picture, waits for
 * a store that is still starting, then writes the price and marks what is owned. A click goes to
 * IAPManager, whose callback after the grant lets the button tell its listeners and refresh
 * itself. A pack's preview replaces the tab's lines, and closing it builds them again.
 */
#include "career/shop/purchase_button.h"

#include <algorithm>

#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "career/shop/iap_manager.h"
#include "career/shop/product_texts.h"
#include "career/shop/purchase_grants.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "records/player.h"
#include "records/player_plane.h"
#include "records/premium.h"
#include "ui/effects/conditions.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

void Write(const Ref<TextMesh>& mesh, std::string text) {
    if (mesh) SetText(mesh.Get(), std::move(text));
}

/// Of the two texts for one thing, the one that a line or a preview wants, or the other when it has only that; the
/// one not taken is hidden.
TextMesh* OneOf(const Ref<TextMesh>& wanted, const Ref<TextMesh>& other) {
    TextMesh* chosen = wanted ? wanted.Get() : other.Get();
    if (wanted && other) other->object().SetActive(false);
    if (chosen) chosen->object().SetActive(true);
    return chosen;
}

void SetAll(const std::vector<Ref<Object>>& objects, bool on) {
    for (const Ref<Object>& object : objects) SetActive(object, on);
}

/// Without a picture of its own a product shows the plane that it sells or the kind of thing that it gives.
TexturePtr PictureOf(const IAPSkuItem& item) {
    // The plane's icon comes first, even for a product with a picture path. A plane without a body
    // goes on to the path and then to the picture for its grant.
    if (const IAPPlaneInfo* plane = item.Plane()) {
        if (const PlaneBody* body = PlayerPlane::GetBody(plane->prefabID)) return body->icon;
    }
    const std::string path = ProductTexts::GetMaterial(item.sku);
    if (TexturePtr own = path.empty() ? nullptr : Texture::Find(path)) return own;
    switch (item.grant) {
        case eGrant::gold:
        case eGrant::withdrawFromTheBank: return Texture::Find("Currency/Gold");
        case eGrant::premiumMode: return Texture::Find("Base/Mission_3");
        default: return Texture::Find("Base/Tokens");
    }
}

/// A product of the catalogue, found without a word when the build does not sell it.
const IAPSkuItem* Sold(std::string_view sku) {
    for (const IAPSkuItem& item : IAPSku::GetAllItems()) {
        if (item.sku == sku) return &item;
    }
    return nullptr;
}

bool ForThisCareer(const IAPSkuItem& item) {
    return !item.advancedModeOnly || Player::advancedMode;
}

}  // namespace

// The button

void IAP_click_Purchase::Describe(TypeBuilder<IAP_click_Purchase>& type) {
    using Self = IAP_click_Purchase;
    type.Field("sku", &Self::sku)
        .Field("iconObject", &Self::iconObject)
        .Field("setPriceText", &Self::setPriceText)
        .Field("setOwnedText", &Self::setOwnedText)
        .Field("setNameText", &Self::setNameText)
        .Field("setDescriptionTextLong", &Self::setDescriptionTextLong)
        .Field("setDescriptionTextShort", &Self::setDescriptionTextShort)
        .Field("setInfoTextShort", &Self::setInfoTextShort)
        .Field("setInfoTextLong", &Self::setInfoTextLong)
        .Field("infoButton", &Self::infoButton)
        .Field("setPurchasedTextOnPrice", &Self::setPurchasedTextOnPrice)
        .Field("callbackAfterPurchaseObjects", &Self::callbackAfterPurchaseObjects)
        .Field("callbackAfterPurchaseFunction", &Self::callbackAfterPurchaseFunction)
        .Field("disableClickIfPurchased", &Self::disableClickIfPurchased)
        .Field("disableClickObjects", &Self::disableClickObjects)
        .Field("hideObjectsIfPurchased", &Self::hideObjectsIfPurchased)
        .Field("showObjectsIfPurchased", &Self::showObjectsIfPurchased)
        .Field("showObjectsIfUnprofitable", &Self::showObjectsIfUnprofitable)
        .Field("otherMultiPurchase", &Self::otherMultiPurchase)
        .Field("nameTextFormat", &Self::nameTextFormat)
        .Field("priceTextFormat", &Self::priceTextFormat)
        .Method("Click", &Self::Click)
        .Method("OnInfoUnprofitable", &Self::OnInfoUnprofitable);
}

// Whether a pack still pays off is known only once ownership is checked, so its warning starts
// hidden.
void IAP_click_Purchase::WhenCreated() {
    SetAll(showObjectsIfUnprofitable, false);
}

// An active button is redrawn at once; an inactive one just stores the product here. The fields
// that Init reads should therefore be set before this call.
void IAP_click_Purchase::SetSku(std::string_view newSku) {
    sku = newSku;
    if (object().IsActive()) Init();
}

void IAP_click_Purchase::Init() {
    if (sku == editorEmptySku) return;
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return;
    // The name goes without its count, because the shop's token lines show the count in front of
    // the price, as in "x12 - ".
    const std::string name = ProductTexts::GetName(sku, false);
    Write(setNameText, nameTextFormat.empty() ? name : Trl::GetFormat(nameTextFormat, name));
    TextMesh* description = boostersTokensPreview ? OneOf(setDescriptionTextShort, setDescriptionTextLong)
                                                  : OneOf(setDescriptionTextLong, setDescriptionTextShort);
    if (description) SetText(description, ProductTexts::GetDescription(sku, boostersTokensPreview));
    SetActive(infoButton, haveInfoButton);
    ShowInfoLine();
    if (iconObject) {
        if (auto* renderer = iconObject->Get<Renderer>()) {
            if (TexturePtr picture = PictureOf(*item)) renderer->OwnMaterial().SetTexture("_MainTex", picture);
        }
    }
    // Emptied first so that no text of the template or of an earlier product stands in for the
    // price while the store starts.
    Write(setPriceText, "");
    // Without a manager nothing is waited for and the price line is written at once. Otherwise
    // Update calls InitPriceText as soon as it finds the store's start finished.
    waitingForManager = IAPManager::instance && !IAPManager::IsInitializationFinished();
    if (!waitingForManager) return InitPriceText();
    // What is owned already says so while the store starts; the price comes once it has.
    const bool owned =
        item->consumable ? disablePurchaseConsumable : PurchaseGrants::IsNonConsumablePurchased(item->sku);
    if (owned) UpdatePurchasedNonConsumable();
}

// Each call sets the time for the next one: a line written at second 100 is due again at 101. An
// empty text sets 0, which stops the refresh until Init runs again.
void IAP_click_Purchase::ShowInfoLine() {
    TextMesh* info =
        boostersTokensPreview ? OneOf(setInfoTextLong, setInfoTextShort) : OneOf(setInfoTextShort, setInfoTextLong);
    if (!info) return;
    std::string text = ProductTexts::GetInfo(sku, boostersTokensPreview);
    // A promotion's line counts its time down.
    updateInfoTextNextTime = !text.empty() && !boostersTokensPreview ? Time::Now() + 1 : 0;
    SetText(info, std::move(text));
}

void IAP_click_Purchase::Update() {
    if (updateInfoTextNextTime > 0 && Time::Now() >= updateInfoTextNextTime) ShowInfoLine();
    if (waitingForManager && IAPManager::IsInitializationFinished()) {
        waitingForManager = false;
        InitPriceText();
    }
}

// Works out the price line in order: a waiting free choice replaces the price by its label, a
// format that begins with 't' is taken as a translation key, and another format has its {0}
// replaced. "x5 - {0}" with a price of 1.99 reads "x5 - 1.99"; an empty format leaves the price as
// it is.
void IAP_click_Purchase::InitPriceText() {
    if (setPriceText) {
        const std::string price = IAPManager::GetRealPriceInfo(sku);
        std::string text = price;
        if (IAPManager::IsNextPurchaseFreeBonusItem()) {
            text = Trl::Get("tIAPNextFreeItemLabel");
        } else if (priceTextFormat.starts_with('t')) {
            text = Trl::GetFormat(priceTextFormat, price);
        } else if (!priceTextFormat.empty()) {
            text = Replace(priceTextFormat, "{0}", price);
        }
        Write(setPriceText, text);
    }
    // Last, because for an owned product it may write the purchased label over the price.
    UpdatePurchasedNonConsumable();
}

// Sets everything that depends on ownership and can be called again after a purchase. For a
// consumable, owned means that the shop has barred it for now, as with premium days while premium
// mode runs; for other products PurchaseGrants knows.
void IAP_click_Purchase::UpdatePurchasedNonConsumable() {
    const IAPSkuItem* item = Sold(sku);
    if (!item) return;
    const bool owned =
        item->consumable ? disablePurchaseConsumable : PurchaseGrants::IsNonConsumablePurchased(item->sku);
    SetAll(showObjectsIfUnprofitable,
           !owned && !item->consumable && PurchaseGrants::IsNonConsumablePackUnprofitable(item->sku));
    SetAll(hideObjectsIfPurchased, !owned);
    SetAll(showObjectsIfPurchased, owned);
    if (disableClickIfPurchased) {
        for (const Ref<Object>& clickable : disableClickObjects) {
            if (clickable) clickable->Send(owned ? "Disable" : "Enable");
        }
    }
    if (owned) {
        const std::string label = item->consumable ? disableConsumablePriceText : Trl::Get("tIAPPurchasedLabel");
        if (setPurchasedTextOnPrice) Write(setPriceText, label);
        Write(setOwnedText, label);
    }
}

void IAP_click_Purchase::Click() {
    const IAPSkuItem* item = Sold(sku);
    if (!IAPManager::instance || !item) return;
    // Tested again here because blocking the click objects is optional, and the line may not have
    // been refreshed since the last purchase.
    if (item->consumable ? disablePurchaseConsumable : PurchaseGrants::IsNonConsumablePurchased(item->sku)) return;
    // The callback comes after the grant, when a change of tab may have destroyed this line, so it
    // holds a Ref and tests it instead of using the bare pointer.
    IAPManager::BuySku(item->sku, [self = Ref<IAP_click_Purchase>(this)](const std::string&) {
        if (self) self->AfterPurchase();
    });
}

// The listeners are told first, then the button redraws just itself; a listener such as the shop's
// OnPurchasedItem reaches the other lines.
void IAP_click_Purchase::AfterPurchase() {
    if (!callbackAfterPurchaseFunction.empty()) {
        for (const Ref<Object>& target : callbackAfterPurchaseObjects) {
            if (target) target->Offer(callbackAfterPurchaseFunction);
        }
    }
    UpdatePurchasedNonConsumable();
}

void IAP_click_Purchase::OnInfoUnprofitable() {
    const IAPSkuItem* item = Sold(sku);
    // A negative customValInt marks the pack for all nations. A pack for one nation, and also a
    // product that is not found, gets the other text.
    MessageBox::Show(Trl::Get(item && item->customValInt < 0 ? "tIAPUnprofitable_premiumplanes_pack_all_nations"
                                                             : "tIAPUnprofitable_premiumplanes_pack_nation"));
}

// The shop

void IAPShopWindow::Describe(TypeBuilder<IAPShopWindow>& type) {
    using Self = IAPShopWindow;
    type.Field("itemTemplate", &Self::itemTemplate)
        .Field("itemTemplateMulti", &Self::itemTemplateMulti)
        .Field("itemsOffsetY", &Self::itemsOffsetY)
        .Field("boosterTokenTemplate", &Self::boosterTokenTemplate)
        .Field("boosterOffsetY", &Self::boosterOffsetY)
        .Field("noMorePlanesInfo", &Self::noMorePlanesInfo)
        .Field("categoryButtons", &Self::categoryButtons)
        .Field("selectCategoryButton", &Self::selectCategoryButton)
        .Method("OnSelectCategory", &Self::OnSelectCategory)
        .Method("OnPurchasedItem", &Self::OnPurchasedItem)
        .Method("OnClickInfo", &Self::OnClickInfo)
        .Method("OnClickClose", &Self::OnClickClose)
        .Method("OnScrollDown", &Self::OnScrollDown);
}

void IAPShopWindow::WhenCreated() {
    // Where gold pays, neither gold nor the best sellers are sold.
    if (Platform::inappsForGold) currentCategory = eShopCategory::boostersAndTokens;
    SetActive(boosterTokenTemplate, false);
    SetActive(itemTemplate, false);
    SetActive(itemTemplateMulti, false);
    SetActive(noMorePlanesInfo, false);
    // The places are noted before LineUpTabs moves a tab, so each later opening is worked out from
    // the row as it was laid out.
    for (const Ref<Object>& button : categoryButtons) {
        if (button) tabPlaces.push_back(button->transform().LocalPosition().x);
    }
}

void IAPShopWindow::WhenEnabled() {
    if (BaseMenu::instance) BaseMenu::instance->OnOpenedPremiumStore();
    // The tabs are moved before one is selected, because the marker is placed at the position of
    // its button.
    LineUpTabs();
    OnSelectCategory(ToInt(currentCategory));
}

// The tabs that are shown close up in the middle of the row, a place apart.
void IAPShopWindow::LineUpTabs() {
    std::vector<Object*> shown;
    for (const Ref<Object>& button : categoryButtons) {
        if (!button) continue;
        auto* condition = button->Get<ShowCondition>();
        // The condition is brought up to date before it is asked; a tab without one counts as
        // shown.
        if (condition) condition->UpdateShowCondition();
        if (!condition || condition->IsShown()) shown.push_back(button.Get());
    }
    // With fewer than two places there is no distance to work out, and a single place would divide
    // by zero.
    if (tabPlaces.size() < 2) return;
    const float step = (tabPlaces.back() - tabPlaces.front()) / static_cast<float>(tabPlaces.size() - 1);
    // Keeps the row's centre: tabs laid out at 0, 10, 20 and 30 with three shown give a step of 10
    // and a first place of 5, so they stand at 5, 15 and 25.
    const float first = (tabPlaces.front() + tabPlaces.back() - step * static_cast<float>(shown.size() - 1)) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        Transform& place = shown[i]->transform();
        const Vec3 at = place.LocalPosition();
        place.SetLocalPosition({first + step * static_cast<float>(i), at.y, at.z});
    }
}

// Returns the skus in the order of the lines. All of them come from the catalogue, which
// OnSelectCategory and AddLine rely on when they use Sold's result without a test.
std::vector<std::string> IAPShopWindow::ProductsOf(eShopCategory category) {
    std::vector<std::string> products;
    const auto add = [&products](const IAPSkuItem& item) {
        if (ForThisCareer(item)) products.push_back(item.sku);
    };
    if (category == eShopCategory::bestsellers) {
        for (const std::string_view suffix :
             {"gold_2800", "premium_1y", "pack_4", "premiumplane_all_pack", "color_editor", "remove_ads"}) {
            if (const IAPSkuItem* item = Sold(fmt::format("{}{}", IAPSku::prefix, suffix))) add(*item);
        }
        if (const Promotion* promotion = IAPManager::GetActivePromotion(); promotion && Sold(promotion->promoSku)) {
            std::erase(products, promotion->promoSku);
            products.insert(products.begin(), promotion->promoSku);
        }
    } else {
        for (const IAPSkuItem& item : IAPSku::GetAllItems()) {
            if (item.uiCategory != category) continue;
            if (category == eShopCategory::planes) {
                // A product without a plane of its own is treated as a pack: for every nation when
                // customValInt is negative, else for the nation with that number.
                const IAPPlaneInfo* plane = item.Plane();
                const bool ownNation = plane ? plane->nation == Player::nation
                                             : item.customValInt < 0 || item.customValInt == ToInt(Player::nation);
                if (ownNation) add(item);
            } else if (item.grant != eGrant::kamikaze || Player::nation == eNation::jap) {
                add(item);
            }
        }
    }
    if (GameConfig::GetConfigValueAsBool("DontUsePlanesPacks")) {
        std::erase_if(products, [](const std::string& sku) { return Sold(sku)->grant == eGrant::premiumPlanesPack; });
    }
    // Where gold pays, the colour editor heads every tab.
    const std::string editor = fmt::format("{}color_editor", IAPSku::prefix);
    if (Platform::inappsForGold && Sold(editor)) {
        std::erase(products, editor);
        products.insert(products.begin(), editor);
    }
    return products;
}

ControllerSelectionWindow* IAPShopWindow::PadSelection() {
    if (auto* own = object().Get<ControllerSelectionWindow>()) return own;
    return object().GetInChildren<ControllerSelectionWindow>();
}

// Finds the line by its object name, which AddLine sets to the sku. Without a pad selection or a
// buy button nothing happens.
void IAPShopWindow::SelectPurchaseButtonOf(std::string_view product) {
    ControllerSelectionWindow* selection = PadSelection();
    if (!selection) return;
    for (const Ref<Object>& line : lines) {
        Object* buy = line && line->Name() == product ? line->Find("ButtonPurchase") : nullptr;
        if (buy) selection->SelectObject(buy);
    }
}

void IAPShopWindow::OnSelectCategory(int category) {
    currentCategory = static_cast<eShopCategory>(category);
    // The number is both the category and the index of its button, so the buttons must be listed
    // in the order of eShopCategory. An index outside the list leaves the marker and the pad's
    // selection where they are, while the lines are still rebuilt.
    const size_t tab = static_cast<size_t>(category);
    Object* button = tab < categoryButtons.size() ? categoryButtons[tab].Get() : nullptr;
    if (selectCategoryButton && button) {
        const Vec3 under = selectCategoryButton->transform().Position();
        selectCategoryButton->transform().SetPosition({button->transform().Position().x, under.y, under.z});
        if (auto* marker = selectCategoryButton->Get<Renderer>()) {
            marker->OwnMaterial().SetColor("_Color",
                                           ControllerInput::HaveUIInputFromJoystick() ? kGamepadSelection : kWhite);
        }
    }
    // The pad goes on from the tab that it chose, also when the shop opens again on it.
    if (ControllerSelectionWindow* selection = PadSelection(); selection && button) {
        selection->SetDefaultFirstSelected(button);
        selection->SelectObject(button);
    }
    // A tab starts outside a preview; with the old sku kept, OnClickClose would take the next
    // close for a return from the pack.
    currentBoosterTokenPackPreviewSku.clear();
    ClearLines();
    if (itemTemplate) NoteContentsChanged(*itemTemplate);
    const std::vector<std::string> products = ProductsOf(currentCategory);
    // Just premium planes and their packs count here, so the notice can appear along with other
    // products of the tab. An empty tab shows it too.
    const bool noPlanes = std::ranges::none_of(products, [](const std::string& sku) {
        const eGrant grant = Sold(sku)->grant;
        return grant == eGrant::premiumPlane || grant == eGrant::premiumPlanesPack;
    });
    SetActive(noMorePlanesInfo, currentCategory == eShopCategory::planes && noPlanes);
    for (const std::string& product : products) AddLine(product);
}

void IAPShopWindow::ClearLines() {
    // The list is emptied before the loop, so AddLine, which places a line by the list's length,
    // begins at the top again. Each line is hidden first, so that it is not seen should its
    // destruction take effect later.
    for (const Ref<Object>& line : std::exchange(lines, {})) {
        if (!line) continue;
        line->SetActive(false);
        line->Destroy();
    }
    rows = 0;
    // What comes next is read from its top.
    if (auto* view = object().GetInChildren<MUI_ClippedScroll>()) view->ResetPosition();
}

void IAPShopWindow::AddLine(std::string_view product, bool preview) {
    // The product must be in the catalogue, as the result is used without a test.
    const IAPSkuItem& item = *Sold(product);
    const bool multi =
        item.grant == eGrant::bombers || item.grant == eGrant::fighters || item.grant == eGrant::kamikaze;
    const Ref<Object>& pattern = multi && itemTemplateMulti ? itemTemplateMulti : itemTemplate;
    if (!pattern) return;
    Object& line = pattern->Copy({.parent = pattern->Parent()});
    line.SetName(item.sku);
    // The number of lines so far gives the place: with an offset of -40 the third line stands at
    // -80 from the template.
    line.transform().SetLocalPosition(pattern->transform().LocalPosition() +
                                      Vec3(0, itemsOffsetY * static_cast<float>(lines.size()), 0));
    lines.emplace_back(line);

    auto* button = line.GetInChildren<IAP_click_Purchase>(eSearch::includeInactive);
    if (!button) {
        line.SetActive(true);
        return NoteContentsChanged(line);
    }
    button->setPurchasedTextOnPrice = true;
    button->boostersTokensPreview = preview;
    // The preview text exists only for packs, so an empty one tells that there is nothing to open.
    button->haveInfoButton = !preview && !ProductTexts::GetInfo(item.sku, true).empty();
    if (item.grant == eGrant::premiumMode && Premium::IsPremiumMode()) {
        button->disablePurchaseConsumable = true;
        button->disableConsumablePriceText = Trl::Get("tIAPPremiumModeActiveLabel");
    }
    button->SetSku(item.sku);
    if (multi && button->otherMultiPurchase.size() == 2) {
        // The line's product must end in a one-digit count, which is cut off: a sku ending in 5
        // leads to the same name with 12 and with 20 for the two other buttons.
        const std::string kind(item.sku.substr(0, item.sku.size() - 1));
        button->priceTextFormat = "x5 - {0}";
        for (const auto& [other, count] :
             {std::pair{button->otherMultiPurchase[0], 12}, {button->otherMultiPurchase[1], 20}}) {
            if (!other) continue;
            other->setPurchasedTextOnPrice = true;
            // The doubled braces come out as {0}, so the count is filled in now and the price
            // later by InitPriceText, from "x12 - {0}".
            other->priceTextFormat = fmt::format("x{} - {{0}}", count);
            other->SetSku(fmt::format("{}{}", kind, count));
        }
    }
    line.SetActive(true);
    NoteContentsChanged(line);
}

// Premium days bought turn every premium line into "active", and a pack makes its planes owned. The lines stay where
// the player scrolled them.
void IAPShopWindow::OnPurchasedItem() {
    for (const Ref<Object>& line : lines) {
        if (!line) continue;
        for (IAP_click_Purchase* button : line->GetAllInChildren<IAP_click_Purchase>(eSearch::includeInactive)) {
            const IAPSkuItem* item = Sold(button->Sku());
            if (item && item->grant == eGrant::premiumMode && Premium::IsPremiumMode()) {
                // Set before the refresh below, which reads the flag to decide whether the
                // consumable counts as owned.
                button->disablePurchaseConsumable = true;
                button->disableConsumablePriceText = Trl::Get("tIAPPremiumModeActiveLabel");
            }
            button->UpdatePurchasedNonConsumable();
        }
    }
}

void IAPShopWindow::OnClickInfo(Ref<Object> line) {
    const IAPSkuItem* item = line ? Sold(line->Name()) : nullptr;
    const IAPBoostersTokensPack* pack = item ? item->Pack() : nullptr;
    if (!pack) return;
    // The clicked line is destroyed here, so the product was looked up from its name first, and
    // the rest works from the catalogue entry.
    ClearLines();
    currentBoosterTokenPackPreviewSku = item->sku;
    AddLine(item->sku, true);
    for (const int booster : pack->boosters) {
        const auto type = static_cast<eBooster>(booster);
        AddRow(Premium::GetBoosterMaterial(type),
               Trl::GetFormat("tIAPBoosterNameDaysFormat", Premium::GetBoosterName(type),
                              pack->boostersTimeMinutes / 1440),
               Premium::GetBoosterDescription(type, false));
    }
    for (const TokenCount& token : pack->tokens) {
        const auto type = static_cast<eToken>(token.token);
        std::string name = token.count > 1 ? Trl::GetFormat("tIAPTokenNameMultipleCountFormat",
                                                            Premium::GetTokenName(type), token.count)
                                           : Trl::GetFormat("tIAPTokenNameFormat", Premium::GetTokenName(type));
        AddRow(Premium::GetTokenMaterial(type), std::move(name), Premium::GetTokenDescription(type));
    }
    SelectPurchaseButtonOf(item->sku);
}

void IAPShopWindow::AddRow(const MaterialPtr& icon, std::string name, std::string description) {
    if (!boosterTokenTemplate) return;
    Object& row = boosterTokenTemplate->Copy({.parent = boosterTokenTemplate->Parent()});
    row.SetName(name);
    // Rows have a counter of their own because `lines` also holds the pack's line; the first row
    // stands at the template's place.
    row.transform().SetLocalPosition(boosterTokenTemplate->transform().LocalPosition() +
                                     Vec3(0, boosterOffsetY * static_cast<float>(rows++), 0));
    // Kept with the product lines so that ClearLines removes both.
    lines.emplace_back(row);
    row.SetActive(true);
    if (Object* picture = row.Find("Icon"); picture && icon) ShowMaterial(*picture, icon);
    if (Object* text = row.Find("Name")) SetText(text->Get<TextMesh>(), std::move(name));
    if (Object* text = row.Find("Description")) SetText(text->Get<TextMesh>(), std::move(description));
    NoteContentsChanged(row);
}

void IAPShopWindow::OnClickClose() {
    // From what a pack holds back to the tab, where the pad finds the pack again; from a tab out of the shop.
    if (const std::string previewed = currentBoosterTokenPackPreviewSku; !previewed.empty()) {
        // OnSelectCategory clears the preview's sku and builds the lines anew, so the copy taken
        // before it is what finds the pack's button.
        OnSelectCategory(ToInt(currentCategory));
        return SelectPurchaseButtonOf(previewed);
    }
    if (BaseMenu::instance) BaseMenu::instance->CloseWindows();
}

void IAPShopWindow::OnScrollDown() {
    if (auto* view = object().GetInChildren<MUI_ClippedScroll>()) view->ScrollToBottom();
}

}  // namespace dovrask
