#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/clock.h"

namespace dovrask {

/// An offer for a while: who buys one product gets gold or another product on top. The configuration lists them as
/// "IAPPromotion=id product reward start end", with the times in UTC; an id of "*" offers it at every entry into the
/// base, a number only until a bonus of that number or a higher one was given.
struct Promotion {
    int id = 0;  // -1 for one that comes back
    std::string promoSku;
    std::string rewardSku;  // "" for gold
    int rewardGold = 0;
    DateTime end;

    /// The first of the values that runs now and whose products fit the career in play. A value that cannot be read
    /// is logged and passed over; one whose id is neither "*" nor a number ends the search.
    static std::optional<Promotion> Choose(const std::vector<std::string>& values, const DateTime& nowUtc);
    /// The line under the promoted product: what comes on top, and the time left.
    std::string Line(const DateTime& nowUtc) const;
};

}  // namespace dovrask
