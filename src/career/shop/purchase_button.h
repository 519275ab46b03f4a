#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "shop/iap/iap_sku.h"

namespace dovrask {

class ControllerSelectionWindow;

/// The button that buys one product: it shows the product's name, description, picture and price, says when a
/// product bought once is owned, and buys through the purchase manager. A line of the shop, the price of a premium
/// plane, the gold offer of the message box.
class IAP_click_Purchase final : public Component {
public:
    static void Describe(TypeBuilder<IAP_click_Purchase>& type);

    static constexpr std::string_view editorEmptySku = "[none]";

    void SetSku(std::string_view newSku);
    const std::string& Sku() const { return sku; }
    void UpdatePrice() { Init(); }
    void UpdatePurchasedNonConsumable();
    void Click();

    bool boostersTokensPreview = false;
    bool haveInfoButton = false;
    bool setPurchasedTextOnPrice = false;
    bool disablePurchaseConsumable = false;
    std::string disableConsumablePriceText;
    std::string priceTextFormat;  // "{0}" stands for the price; a key when it begins with "t"
    std::vector<Ref<IAP_click_Purchase>> otherMultiPurchase;

private:
    void WhenCreated() override;
    void WhenEnabled() override { Init(); }
    void Update() override;
    void Init();
    void InitPriceText();
    void OnInfoUnprofitable();
    void AfterPurchase();
    void ShowInfoLine();

    std::string sku{editorEmptySku};
    Ref<Object> iconObject;
    Ref<TextMesh> setPriceText;
    Ref<TextMesh> setOwnedText;  // where a line says "owned" or "active" once the button is hidden
    Ref<TextMesh> setNameText;
    Ref<TextMesh> setDescriptionTextLong;
    Ref<TextMesh> setDescriptionTextShort;
    Ref<TextMesh> setInfoTextShort;  // the promotion's line, which counts down
    Ref<TextMesh> setInfoTextLong;   // what a pack's preview says of its boosters
    Ref<Object> infoButton;
    std::vector<Ref<Object>> callbackAfterPurchaseObjects;
    std::string callbackAfterPurchaseFunction;
    bool disableClickIfPurchased = true;
    std::vector<Ref<Object>> disableClickObjects;
    std::vector<Ref<Object>> hideObjectsIfPurchased;
    std::vector<Ref<Object>> showObjectsIfPurchased;
    std::vector<Ref<Object>> showObjectsIfUnprofitable;
    std::string nameTextFormat;

    bool waitingForManager = false;
    float updateInfoTextNextTime = 0;  // game time; 0 for none
};

/// The shop of the base: a tab for each category, a line for each product, and the token products as one line
/// with three sizes.
class IAPShopWindow final : public Component {
public:
    static void Describe(TypeBuilder<IAPShopWindow>& type);

    /// The products of a tab, in the order shown, for the career in play.
    static std::vector<std::string> ProductsOf(eShopCategory category);

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void LineUpTabs();
    void OnSelectCategory(int category);
    void OnPurchasedItem();
    void OnClickInfo(Ref<Object> line);
    void OnClickClose();
    void OnScrollDown();
    ControllerSelectionWindow* PadSelection();
    void SelectPurchaseButtonOf(std::string_view product);
    void ClearLines();
    void AddLine(std::string_view product, bool preview = false);
    void AddRow(const MaterialPtr& icon, std::string name, std::string description);

    Ref<Object> itemTemplate;
    Ref<Object> itemTemplateMulti;
    float itemsOffsetY = -2;
    Ref<Object> boosterTokenTemplate;  // a row of what a pack holds
    float boosterOffsetY = -1.2f;
    Ref<Object> noMorePlanesInfo;
    std::vector<Ref<Object>> categoryButtons;  // by category; the first, none, is empty
    Ref<Object> selectCategoryButton;

    eShopCategory currentCategory = eShopCategory::bestsellers;
    std::string currentBoosterTokenPackPreviewSku;
    std::vector<Ref<Object>> lines;
    int rows = 0;
    std::vector<float> tabPlaces;  // the tabs' places in the row, from the left
};

}  // namespace dovrask
