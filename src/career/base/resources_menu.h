#pragma once

#include "engine/scene/object.h"
#include "records/player.h"

namespace dovrask {

/// The resources window: exchanges between the currencies, and the pot of gold that all nations share.
class ResourcesMenu final : public Component {
public:
    static void Describe(TypeBuilder<ResourcesMenu>& type);

    static inline bool isOpen = false;

private:
    void WhenEnabled() override;
    void Update() override;
    void WhenDisabled() override { isOpen = false; }

    static void Exchange(eExchange kind);
    /// The small amount takes whatever there is, if that is less.
    static void OnTransferGoldToBank(int amount);
    static void OnTransferGoldFromBank(int amount);
    void ShowTransfers(const std::array<Ref<TextMesh>, 2>& labels, int available) const;

    std::array<Ref<TextMesh>, 2> transferTo;  // the small amount and the large one
    std::array<Ref<TextMesh>, 2> transferFrom;
    Color colorTransferNormal;
    Color colorTransferImpossible;
    Ref<TextMesh> nationsBankDescription;
    Ref<TextMesh> nationsBankCurrentValue;
};

/// Shows on its object's text the rate of one exchange.
class ExchangePrice final : public Component {
public:
    static void Describe(TypeBuilder<ExchangePrice>& type);

private:
    void WhenEnabled() override;

    eExchange kind = eExchange::goldToSilver;
};

/// Shows one balance on its object's text.
class CashCounter final : public Component {
public:
    static void Describe(TypeBuilder<CashCounter>& type);

    /// From 10000 on, in thousands with one decimal.
    static std::string GetFormattedValue(int value);

private:
    void WhenEnabled() override { Update(); }
    void Update() override;

    eCash kind = eCash::gold;
    int cash = -1;
};

/// Shows on its object's text the upkeep, and the planes and men that it pays for.
class BaseCostCounter final : public Component {
    void WhenEnabled() override { Update(); }
    void Update() override;

    int cash = -1;
};

}  // namespace dovrask
