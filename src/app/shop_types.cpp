#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "shop/ads/ads_manager.h"
#include "shop/standin/stand_in_ads.h"
#include "shop/standin/stand_in_store.h"

namespace dovrask {

void RegisterShopTypes() {
    RegisterTypes<AdsManager, AdCard, AdConsentWindow, OfferWallWindow, StoreSheet>();

    // No real ad network or store is reached from this game: it shows its own.
    AdsManager::servicesOfTheBuild = StandInAdServices;
}

}  // namespace dovrask
