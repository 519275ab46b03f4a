#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

class IAP_click_Purchase;

/// The nation's planes as a grid of tags. Until the tutorial opens the shop, only the first two are listed.
class PlanesListBase final : public Component {
public:
    static void Describe(TypeBuilder<PlanesListBase>& type);

private:
    void WhenEnabled() override;

    Ref<Object> planeTag;
    int columns = 3;
    Vec2 step{4.44f, 2.8f};
    Entries tags;
};

/// One plane of that list, with its state or its price. A click puts it on the stand.
class PlaneTagBase final : public Component {
public:
    static void Describe(TypeBuilder<PlaneTagBase>& type);

    void SetPlane(std::string_view id);

private:
    void Click() const;

    Ref<TextMesh> tn;
    Ref<TextMesh> ts;
    Ref<PriceLabel> tp;
    Ref<IAP_click_Purchase> iapPrice;  // a premium plane's store price, with its mark
    Ref<Object> iapIcon;
    Ref<Renderer> portrait;
    Ref<Object> openHangar;  // both are clicked
    Ref<Object> openShop;
    std::string prefabID;
};

/// A marker that pulses while the plane on the stand needs repairing.
class ShowWhenCurrentPlaneDamaged final : public Component {
    void WhenCreated() override { scale = transform().LocalScale(); }
    void Update() override;

    Vec3 scale;
};

}  // namespace dovrask
