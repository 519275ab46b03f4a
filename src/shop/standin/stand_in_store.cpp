/*
 * Plays a shop in which a purchase opens `StoreSheet`, and a yes from the player is written to a
 * ledger in `Preferences` and then reported through the listener. The ledger is read afresh for
 * each operation that needs it and written back whole, so the stored text holds the truth between
 * calls. A purchase stays in the open list until `Complete` names its transaction, and the next
 * `Initialize` reports whatever is left there. `Initialize` has to come first, since it supplies
 * the products by which the ledger is checked.
 */
#include "shop/standin/stand_in_store.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kOwnedKey = "StandInStoreOwned";
constexpr std::string_view kOpenKey = "StandInStoreOpen";
// Holds the number given out last: `Purchase` adds one before using it.
constexpr std::string_view kNextKey = "StandInStoreNextTransaction";

/// The ledger, read with care: whatever does not name a product of the store is logged and left out.
class Ledger {
public:
    // Keeps a pointer to the caller's list, not a copy, so that list has to outlive the ledger.
    explicit Ledger(const std::vector<Store::Product>& products) : products(&products) {
        const std::string ownedText = Preferences::GetString(kOwnedKey);
        for (const std::string_view sku : Split(ownedText, ';')) {
            if (sku.empty()) continue;
            if (Knows(sku)) {
                owned.emplace_back(sku);
            } else {
                Log::Warning("Store: the ledger's owned product '{}' is unknown and left out", sku);
            }
        }
        const std::string openText = Preferences::GetString(kOpenKey);
        for (const std::string_view entry : Split(openText, ';')) {
            if (entry.empty()) continue;
            const auto parts = Split(entry, '=');
            // A number, one `=` and a known sku pass, as in `7=` followed by the sku; a number
            // that does not parse or a second `=` drops the entry.
            if (parts.size() == 2 && ParseInt(parts[0]) && Knows(parts[1])) {
                open.emplace_back(std::string(parts[0]), std::string(parts[1]));
            } else {
                Log::Warning("Store: the ledger's open purchase '{}' is damaged and left out", entry);
            }
        }
    }

    // Replaces both texts as a whole, so entries left out on reading are gone from storage after
    // the next write. A sku must not contain `;` or `=`, or it would be split apart when read
    // back.
    void Write() const {
        std::string ownedText;
        for (const std::string& sku : owned) ownedText += (ownedText.empty() ? "" : ";") + sku;
        std::string openText;
        for (const auto& [transaction, sku] : open)
            openText += fmt::format("{}{}={}", openText.empty() ? "" : ";", transaction, sku);
        Preferences::SetString(kOwnedKey, ownedText);
        Preferences::SetString(kOpenKey, openText);
        Preferences::Flush();
    }

    bool Knows(std::string_view sku) const {
        return std::ranges::any_of(*products, [sku](const Store::Product& product) { return product.sku == sku; });
    }

    const std::vector<Store::Product>* products;
    std::vector<std::string> owned;
    std::vector<std::pair<std::string, std::string>> open;  // transaction and product
};

void Tell(const std::function<void(std::string)>& event, std::string sku) {
    if (event) ServiceEvents::Post([event, sku = std::move(sku)] { event(sku); });
}

class TheStore final : public Store {
public:
    void Initialize(std::vector<Product> given, Listener given2) override {
        products = std::move(given);
        listener = std::move(given2);
        // The ledger is taken at the call, so a purchase made before the task runs is reported by
        // its own task and not a second time here.
        const Ledger ledger(products);
        ServiceEvents::Post([this, ledger] {
            if (listener.initialized) listener.initialized(true);
            // What was paid for and never taken is handed over again.
            for (const auto& [transaction, sku] : ledger.open) Processed(sku, transaction);
        });
    }

    std::vector<Product> Products() const override {
        const Ledger ledger(products);
        std::vector<Product> known = products;
        for (Product& product : known) {
            // Where the player asks for them, what was bought comes back through `Restore` alone.
            product.owned =
                !RestoresOnRequest() && !product.consumable && std::ranges::count(ledger.owned, product.sku) > 0;
            // A price given as a whole number is read as cents: `499` becomes `$4.99` and `5`
            // becomes `$0.05`. Text that does not parse stays as it is.
            if (const auto cents = ParseInt(product.price))
                product.price = fmt::format("${}.{:02}", *cents / 100, *cents % 100);
        }
        return known;
    }

    void Purchase(std::string_view sku, std::string_view title) override {
        const auto product = std::ranges::find(products, sku, &Product::sku);
        if (product == products.end()) return Tell(listener.failed, std::string(sku));
        const std::string price = Products()[static_cast<size_t>(product - products.begin())].price;
        // The lambda owns a copy of the sku, as the view may be gone by the time the player
        // answers.
        const bool asked = StoreSheet::Open(title, price, [this, sku = std::string(sku)](bool bought) {
            if (!bought) return Tell(listener.failed, sku);
            // Read now rather than when the sheet opened, so that the write does not undo a
            // `Complete` made in between.
            Ledger ledger(products);
            const int number = Preferences::GetInt(kNextKey) + 1;
            Preferences::SetInt(kNextKey, number);
            const std::string transaction = fmt::format("{}", number);
            ledger.open.emplace_back(transaction, sku);
            const auto item = std::ranges::find(products, sku, &Product::sku);
            if (!item->consumable && std::ranges::count(ledger.owned, sku) == 0) ledger.owned.push_back(sku);
            // Stored before it is reported: if the game stops before `Complete`, the next start
            // still finds the purchase open.
            ledger.Write();
            ServiceEvents::Post([this, sku, transaction] { Processed(sku, transaction); });
        });
        if (!asked) Tell(listener.failed, std::string(sku));
    }

    // Leaves `owned` alone, so a product bought once stays owned. A transaction that is not open,
    // such as the empty one from `Restore`, removes nothing.
    void Complete(std::string_view transaction) override {
        Ledger ledger(products);
        std::erase_if(ledger.open, [transaction](const auto& open) { return open.first == transaction; });
        ledger.Write();
    }

    bool RestoresOnRequest() const override { return Platform::restoresPurchasesOnRequest(); }

    void Restore() override {
        const Ledger ledger(products);
        // Every product and the end in one go, so that the game sees the whole of it in one frame.
        ServiceEvents::Post([this, owned = ledger.owned] {
            for (const std::string& sku : owned) Processed(sku, "");
            if (listener.restored) listener.restored(true);
        });
    }

private:
    void Processed(const std::string& sku, const std::string& transaction) const {
        if (listener.processed) listener.processed(sku, transaction);
    }

    std::vector<Product> products;
    Listener listener;
};

}  // namespace

std::unique_ptr<Store> StandInStore() {
    return std::make_unique<TheStore>();
}

// The sheet

void StoreSheet::Describe(TypeBuilder<StoreSheet>& type) {
    type.Field("window", &StoreSheet::window)
        .Field("text", &StoreSheet::text)
        .Field("buyButton", &StoreSheet::buyButton)
        .Field("armAfterSeconds", &StoreSheet::armAfterSeconds)
        .Method("OnBuy", &StoreSheet::OnBuy)
        .Method("OnCancel", &StoreSheet::OnCancel);
}

void StoreSheet::WhenCreated() {
    instance = this;
    if (window) window->SetActive(false);
}

void StoreSheet::WhenDestroyed() {
    if (instance == this) instance = {};
}

bool StoreSheet::Open(std::string_view title, std::string_view price, std::function<void(bool bought)> answered) {
    // A waiting `answered` marks the sheet as in use: a second request is refused, and `Purchase`
    // reports it as failed, instead of replacing the first one's callback.
    if (!instance || !instance->window || instance->answered) return false;
    StoreSheet& sheet = *instance;
    sheet.answered = std::move(answered);
    sheet.window->SetActive(true);
    SetActive(sheet.buyButton, false);
    sheet.openedAt = Time::UnscaledNow();
    if (sheet.text) {
        SetText(sheet.text.Get(), fmt::format("{}\n\n{}", Trl::GetFormat("tStoreSheetText", title, price),
                                              Trl::Get("tStoreSheetNoMoney")));
    }
    return true;
}

void StoreSheet::Update() {
    // Unscaled time lets the button arm even while the game's time is stopped. Opened at 10.0 with
    // the default 0.6, the sheet shows it from about 10.6 on.
    if (answered && buyButton && !buyButton->IsActiveSelf() && Time::UnscaledNow() - openedAt >= armAfterSeconds)
        buyButton->SetActive(true);
}

void StoreSheet::Answer(bool bought) {
    if (window) window->SetActive(false);
    // Emptied before the call, which frees the sheet for an `Open` made by the callback and leaves
    // a second press without effect.
    if (auto callback = std::exchange(answered, {})) callback(bought);
}

}  // namespace dovrask
