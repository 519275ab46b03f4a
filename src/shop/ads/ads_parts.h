#pragma once

#include <string_view>
#include <type_traits>

#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "foundation/settings/game_config.h"
#include "shop/ads/ad_network.h"

/// What the ads service's files share: the services that it was given, its stored times and its configuration.
namespace dovrask::ads {

inline constexpr double kDay = 24 * 60 * 60;
inline constexpr std::string_view kRewardTimeKey = "RewardedVideoLastTime";
inline constexpr std::string_view kDoubleRewardTimeKey = "DoubleRewardedVideoLastTime";

/// The consent form, the networks and the offer wall of this run; any may be missing.
AdServices& Services();

inline size_t Slot(eAdFormat format) {
    return static_cast<size_t>(ToInt(format));
}

/// Reads an integer of the configuration into `value` when the key is there.
template <typename T>
void ReadKey(std::string_view key, T& value) {
    if (!GameConfig::HaveConfigValue(key)) return;
    if constexpr (std::is_same_v<T, bool>) {
        value = GameConfig::GetConfigValueAsBool(key);
    } else {
        value = GameConfig::GetConfigValueAsInt(key);
    }
}

inline void StoreNow(std::string_view key) {
    Preferences::SetString(key, Clock::Local().ToSortable());
    Preferences::Flush();
}

}  // namespace dovrask::ads
