#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

/// One kind of building in the buildings window: how many stand, how full they are, and the price of the next.
class BuildingTag final : public Component {
public:
    static void Describe(TypeBuilder<BuildingTag>& type);

private:
    void WhenEnabled() override { Print(); }
    void Build();
    void Print();
    Price FirstPrice() const { return {useGold ? eCash::gold : eCash::silver, price}; }

    eBuilding kind = eBuilding::hangar;
    int price = 50;
    bool useGold = false;
    Ref<TextMesh> tmN;
    Ref<PriceLabel> tmP;
    Ref<Object> btn;
    Ref<Renderer> progress;
};

/// Tells the tutorial that the buildings window is open.
class StructuresMenu final : public Component {
public:
    static inline bool isOpen = false;

private:
    void WhenEnabled() override { isOpen = true; }
    void WhenDisabled() override { isOpen = false; }
};

}  // namespace dovrask
