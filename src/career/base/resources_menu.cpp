/*
 * Fills the base's currency texts from Player and passes the window's clicks back to it. The
 * transfer labels and the transfer handlers both go through Transferable, so the amount shown is
 * the amount asked for. The counters remember the last number they printed and rebuild their text
 * only when Player gives another, while the exchange rates are printed when their object is
 * enabled.
 */
#include "career/base/resources_menu.h"

#include "career/base/base_parts.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "records/premium.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::array kTransfers{10, 100};

// Only an amount of 10 shrinks to what is there: with 7 available it gives 7, and with 0 it gives
// 0. A request for 100 stays 100 even when less is available.
int Transferable(int amount, int available) {
    return amount == kTransfers.front() ? std::min(amount, available) : amount;
}

}  // namespace

void ResourcesMenu::Describe(TypeBuilder<ResourcesMenu>& type) {
    type.Field("transferTo", &ResourcesMenu::transferTo)
        .Field("transferFrom", &ResourcesMenu::transferFrom)
        .Field("colorTransferNormal", &ResourcesMenu::colorTransferNormal)
        .Field("colorTransferImpossible", &ResourcesMenu::colorTransferImpossible)
        .Field("nationsBankDescription", &ResourcesMenu::nationsBankDescription)
        .Field("nationsBankCurrentValue", &ResourcesMenu::nationsBankCurrentValue)
        .Needed()
        .Method("Exchange", &ResourcesMenu::Exchange)
        .Method("OnTransferGoldToBank", &ResourcesMenu::OnTransferGoldToBank)
        .Method("OnTransferGoldFromBank", &ResourcesMenu::OnTransferGoldFromBank);
}

void ResourcesMenu::WhenEnabled() {
    isOpen = true;
    SetText(nationsBankDescription,
            Trl::Get("tBankNationsGoldExchangeHelp1") + '\n' +
                Trl::GetFormat("tBankNationsGoldExchangeHelp2", Premium::bankNationsExchangeCommisionPercent));
    Update();
}

void ResourcesMenu::Update() {
    const int pot = Player::GetBankNationsExchangeGold();
    ShowTransfers(transferTo, Player::GetGold());
    ShowTransfers(transferFrom, pot);
    nationsBankCurrentValue->text = CashCounter::GetFormattedValue(pot);
}

void ResourcesMenu::ShowTransfers(const std::array<Ref<TextMesh>, 2>& labels, int available) const {
    for (size_t i = 0; i < labels.size(); ++i) {
        const int amount = Transferable(kTransfers[i], available);
        labels[i]->text = std::to_string(amount);
        // The test above zero is for the small amount, which shrinks to 0 when nothing is
        // available and would otherwise pass as 0 <= 0. With 7 available the labels read 7 in the
        // normal colour and 100 in the impossible one.
        labels[i]->color = amount > 0 && amount <= available ? colorTransferNormal : colorTransferImpossible;
    }
}

void ResourcesMenu::Exchange(eExchange kind) {
    Refuse(Player::Exchange(kind));
}

void ResourcesMenu::OnTransferGoldToBank(int amount) {
    Player::TransferGoldToBankNationsExchange(Transferable(amount, Player::GetGold()));
    Player::Save();
}

void ResourcesMenu::OnTransferGoldFromBank(int amount) {
    Player::TransferGoldFromBankNationsExchange(Transferable(amount, Player::GetBankNationsExchangeGold()));
    Player::Save();
}

void ExchangePrice::Describe(TypeBuilder<ExchangePrice>& type) {
    type.Field("kind", &ExchangePrice::kind);
}

void ExchangePrice::WhenEnabled() {
    // Each pair holds the amount paid and the amount bought. The number of kind picks the row, so
    // the rows must stay in the order of eExchange.
    const std::pair<int, int> rates[] = {{1, Player::SilverPrice()},
                                         {5, Player::FuelPrice()},
                                         {1, Player::GoldFuelPrice()},
                                         {5, Player::ExpSilverPrice()}};
    const auto [paid, bought] = rates[ToInt(kind)];
    SetText(object().Get<TextMesh>(), fmt::format("{}:{}", paid, bought));
}

void CashCounter::Describe(TypeBuilder<CashCounter>& type) {
    type.Field("type", &CashCounter::kind);
}

std::string CashCounter::GetFormattedValue(int value) {
    if (value < 10000) return std::to_string(value);
    // Rounds to the nearest hundred: 12349 gives 123 tenths, shown as 12.3, and 12350 gives 124,
    // shown as 12.4. Dividing before adding 5 keeps the sum from overflowing near the top of int.
    const int tenths = (value / 10 + 5) / 10;
    return fmt::format("{}{}{}{}", tenths / 10, Trl::DecimalSeparator(), tenths % 10,
                       Trl::Get("tResourceValueSuffix_kilo"));
}

void CashCounter::Update() {
    // The remembered value starts at -1, so a first balance of 0 still differs and is printed.
    if (cash == Player::GetCash(kind)) return;
    cash = Player::GetCash(kind);
    SetText(object().Get<TextMesh>(), GetFormattedValue(cash));
}

void BaseCostCounter::Update() {
    if (cash == Player::BaseCost()) return;
    cash = Player::BaseCost();
    SetText(object().Get<TextMesh>(), fmt::format("{}\n{}\n{}/{}", cash, Player::GetPlanesCount(),
                                                  Player::GetCrewCount(), Player::GetPilotsCount()));
}

}  // namespace dovrask
