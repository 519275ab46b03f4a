#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "shop/iap/store.h"

namespace dovrask {

/// The store's confirmation of the game's own: what is bought, for what price, and that no money is charged. The buy
/// button arms itself a moment after the sheet opens, so that no stray click or held pad button buys anything.
class StoreSheet final : public Component {
public:
    static void Describe(TypeBuilder<StoreSheet>& type);

    static bool Open(std::string_view title, std::string_view price, std::function<void(bool bought)> answered);
    static inline Ref<StoreSheet> instance;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnBuy() { Answer(true); }
    void OnCancel() { Answer(false); }
    void Answer(bool bought);

    Ref<Object> window;
    Ref<TextMesh> text;
    Ref<Object> buyButton;
    float armAfterSeconds = 0.6f;

    std::function<void(bool bought)> answered;
    float openedAt = 0;
};

/// The store of the game's own, which charges nothing and keeps a ledger in the preference store: the products bought
/// once, and the purchases that the game has not yet said it holds.
std::unique_ptr<Store> StandInStore();

}  // namespace dovrask
