#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

class CloudSave_Checkbox;
class IAP_click_Purchase;

/// The hangar. It has one plane on the stand: one of the career's, to be readied, repaired and armed, or in the shop
/// a type that is for sale. The windows round it follow its statics.
class PlayerPlanes final : public Component {
public:
    static void Describe(TypeBuilder<PlayerPlanes>& type);
    void Validate(Findings& findings) const override;

    /// The shop's price of the type, or that it is the tutorial's gift.
    static void ShowPrice(PriceLabel& label, const PlaneBody& type);
    /// The store's product that sells the type where the store sells planes, else "" for a price in gold.
    static std::string StoreSku(const PlaneBody& type);
    /// Shows the type's price in gold on `label`, or its store price on `storePrice` for a premium plane.
    static void ShowPrice(PriceLabel& label, const Ref<IAP_click_Purchase>& storePrice, const PlaneBody& type);
    /// Puts the record's livery or its own paint on the plane on the stand.
    static void Repaint();

    /// The type ids that this nation can have, in the order in which they are offered.
    const std::vector<std::string>& Catalogue() const { return catalogue; }
    /// A nation's types, including those that the configuration holds back.
    const std::vector<std::string>& FullCatalogue(eNation nation) const { return catalogues[ToInt(nation)]; }
    void LoadPlane(int index);
    void StartPlaneShop(std::string_view id);
    /// Writes everything about the plane on the stand again.
    void Print();

    int newPlaneColorID = 0;  // the livery in which bought planes are delivered

    static inline Ref<PlayerPlanes> instance;
    static inline Ref<Object> currentPlane;
    static inline Ref<PlaneBody> planeBody;
    static inline PlayerPlanePtr playerPlane;  // in the shop, the last that was shown

private:
    void WhenStarted() override;
    void Update() override;
    Routine ShowFirstPlane();
    void StepOwned(int direction);
    void StepShop(int direction);
    void Place(std::string_view id);
    Routine ShowDamage();
    void PrintLoadouts();

    /// To the next or the previous of the career's planes.
    void ShowNextPlane() { StepOwned(1); }
    void ShowPrewPlane() { StepOwned(-1); }
    /// In the shop to the next or the previous plane for sale; elsewhere as above.
    void ShowNextShopPlane() { StepShop(1); }
    void ShowPrewShopPlane() { StepShop(-1); }
    /// To the next of the career's planes that will fly the next mission, if there is one.
    void ShowNextReadyToFlyPlane(int direction);
    void EndPlaneShop();
    void TryPurchasePlane();
    void CallbackAfterPremiumPlanePurchase(const std::string& sku);

    void ChangePlaneState();
    void TrySetFly();
    void TryStartRepair();
    void OnSwitchIsDefaultPlane();
    void Loadout(int id);
    void ShowDescription() const;

    std::array<std::vector<std::string>, ToInt(eNation::num)> catalogues;
    Ref<Object> hangarPos;
    Ref<TextMesh> tm;
    Ref<TextMesh> tmState;
    Ref<TextMesh> tmStateButton;
    Ref<CloudSave_Checkbox> checkboxDefaultPlane;
    Ref<TextMesh> paramsTM;
    Ref<TextMesh> paramsListTM;
    Ref<Object> buttonInfo;
    Ref<PriceLabel> tmP;
    Ref<IAP_click_Purchase> iapPrice;
    Ref<TextMesh> purchaseLoadoutText;
    std::vector<Ref<Object>> bombButtons;
    Ref<Object> bombFrame;

    std::vector<std::string> catalogue;
    int pIndex = 0;  // among the career's planes
    int sIndex = 0;  // in the catalogue
    bool inShop = false;
};

/// Lays the shadow of whichever plane is on the stand under it.
class PlaneShadowHangar final : public Component {
    void Update() override;

    Ref<PlaneBody> plane;
};

}  // namespace dovrask
