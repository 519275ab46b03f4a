// The shop's readers: the promotions of a downloaded configuration, one a line, as the base reads them at each entry,
// and what the shop keeps in the preference store: the stand-in store's ledger, the purchases that wait for the base,
// the count of the server's products given, the offer wall's balance and the times of the last rewarded videos.

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "career/shop/iap_manager.h"
#include "career/shop/promotion.h"
#include "engine/core/strings.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "fuzz.h"
#include "shop/iap/iap_sku.h"
#include "shop/standin/stand_in_ads.h"
#include "shop/standin/stand_in_store.h"

using namespace dovrask;

namespace {

const std::vector<Store::Product> kProducts = {{.sku = "gold", .consumable = true}, {.sku = "plane"}, {.sku = "pack"}};

struct Handed {
    std::vector<std::pair<std::string, std::string>> purchases;  // product and transaction
};

/// A stand-in store started on the ledger as it stands, with what it handed over at the start.
std::pair<std::unique_ptr<Store>, Handed> StartStore() {
    auto store = StandInStore();
    auto handed = std::make_shared<Handed>();
    store->Initialize(kProducts, {.processed = [handed](std::string sku, std::string transaction) {
                          handed->purchases.emplace_back(std::move(sku), std::move(transaction));
                      }});
    ServiceEvents::RunPosted();
    return {std::move(store), *handed};
}

void CheckLedger(std::string_view text) {
    Preferences::SetString("StandInStoreOwned", text);
    Preferences::SetString("StandInStoreOpen", text);
    auto [store, handed] = StartStore();
    for (const auto& [sku, transaction] : handed.purchases) {
        Require(std::ranges::count(kProducts, sku, &Store::Product::sku) == 1, "the ledger hands over known products");
        Require(ParseInt(transaction).has_value(), "the ledger hands over numbered transactions");
    }
    for (const Store::Product& product : store->Products())
        Require(!product.owned || !product.consumable, "a consumable is never owned");

    // Completing nothing writes the ledger out as it was read: read again, it hands over the same.
    store->Complete("");
    const std::string owned = Preferences::GetString("StandInStoreOwned"),
                      open = Preferences::GetString("StandInStoreOpen");
    auto [again, handedAgain] = StartStore();
    Require(handedAgain.purchases == handed.purchases, "the ledger hands over the same once written out");
    again->Complete("");
    Require(Preferences::GetString("StandInStoreOwned") == owned && Preferences::GetString("StandInStoreOpen") == open,
            "the ledger writes the same once read back");
    for (const auto& [sku, transaction] : handed.purchases) again->Complete(transaction);
    Require(StartStore().second.purchases.empty(), "each completed purchase leaves the ledger");
}

void CheckWaiting(std::string_view text) {
    Preferences::SetString(IAPManager::kWaitingKey, text);
    const auto waiting = IAPManager::ReadWaiting();
    for (const IAPManager::Waiting& entry : waiting) {
        Require(!entry.transaction.empty(), "a waiting purchase has its transaction");
        Require(IAPSku::FindItem(entry.sku) != nullptr, "a waiting purchase is of the catalogue");
    }
    IAPManager::WriteWaiting(waiting);
    Require(IAPManager::ReadWaiting() == waiting, "the waiting purchases read back as they were written");
}

/// The count of the server's products given so far, damaged as the store could hold it, and as the game writes it
/// for a batch that the server names however it likes.
void CheckServerGrants(std::string_view text) {
    Preferences::SetString(IAPManager::kServerGrantsKey, text);
    IAPManager::ServerGrantsGiven(text.substr(0, text.rfind('|')));
    Preferences::SetString(IAPManager::kServerGrantsKey, fmt::format("{}|{}", text, 3));
    Require(IAPManager::ServerGrantsGiven(text) == 3, "the count of a batch's products given reads back");
    Require(IAPManager::ServerGrantsGiven(std::string(text) + "x") == 0, "another batch's count is not this one's");
}

/// The wall's balance as a damaged store could hold it, spent as the ads service spends it.
void CheckOfferWall(std::string_view text) {
    const auto stored = ParseInt(text);
    if (stored) {
        Preferences::SetInt(OfferWallWindow::kBalanceKey, *stored);
    } else {
        Preferences::SetString(OfferWallWindow::kBalanceKey, text);
    }
    const auto wall = StandInAdServices().offerWall;
    if (!wall) return;
    auto told = std::make_shared<std::vector<int>>();
    wall->Connect({.balance = [told](int balance) { told->push_back(balance); },
                   .spent = [told](int remaining) { told->push_back(remaining); }},
                  [](bool) {});
    wall->AskBalance();
    ServiceEvents::RunPosted();
    Require(told->size() == 1, "the wall tells its balance");
    const int balance = told->front();
    if (balance > 0) {
        wall->Spend(balance);
        ServiceEvents::RunPosted();
        Require(told->size() == 2 && told->back() == 0, "spending the whole balance leaves nothing");
    }
    if (OfferWallWindow::earned) OfferWallWindow::earned(500);
    ServiceEvents::RunPosted();
    Require(Preferences::GetInt(OfferWallWindow::kBalanceKey) >= 0, "the wall's balance is never below nothing");
    OfferWallWindow::earned = {};
}

void CheckPromotion(std::string_view text) {
    std::vector<std::string> values;
    for (const std::string_view line : Split(text, '\n')) values.emplace_back(line);
    constexpr DateTime kNow{2025, 6, 2, 12};
    if (const auto promotion = Promotion::Choose(values, kNow)) {
        Require(promotion->end > kNow, "a promotion that runs ends later");
        Require(!promotion->Line(kNow).empty(), "a running promotion says what it gives");
    }
}

void CheckTime(std::string_view text) {
    const auto time = DateTime::Parse(text);
    if (!time) return;
    Require(time->IsValid() && time->ToSortable() == text, "a stored time reads back as it was written");
    const DateTime later = *time + std::chrono::hours(24);
    Require(later.IsValid() && later >= *time, "a day after a stored time is a time");
    Require(Clock::SecondsOf(later) >= Clock::SecondsOf(*time), "a later time counts more seconds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    Preferences::DeleteAll();
    ServiceEvents::Forget();
    CheckPromotion(text);
    CheckLedger(text);
    CheckWaiting(text);
    CheckServerGrants(text);
    CheckOfferWall(text);
    CheckTime(text);
    return 0;
}
