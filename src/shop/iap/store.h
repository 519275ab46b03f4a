#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

/// A seller of the game's products, and its bookkeeping. A purchase that it reports processed stays open until the
/// game says that it has what it needs, and one left open is reported again at the next start. Its answers may come
/// from another thread, so it posts them through `ServiceEvents`.
class Store {
public:
    struct Product {
        std::string sku;
        bool consumable = false;
        std::string price;   // the store's own text, empty until known
        bool owned = false;  // a product bought once, which the player has
    };

    struct Listener {
        std::function<void(bool ok)> initialized;
        std::function<void(std::string sku, std::string transaction)> processed;
        std::function<void(std::string sku)> failed;
        /// Waits for someone else's approval; processed or failed later.
        std::function<void(std::string sku)> deferred;
        std::function<void(bool ok)> restored;
    };

    virtual ~Store() = default;

    virtual void Initialize(std::vector<Product> products, Listener listener) = 0;
    virtual std::vector<Product> Products() const = 0;
    /// `title` is what the game calls the product, for a store that names it as it asks the player.
    virtual void Purchase(std::string_view sku, std::string_view title) = 0;
    virtual void Complete(std::string_view transaction) = 0;
    /// Whether owned products come back only when the player asks.
    virtual bool RestoresOnRequest() const { return false; }
    /// Hands over every product bought once as processed, with no transaction, and then says `restored`.
    virtual void Restore() {}
};

}  // namespace dovrask
