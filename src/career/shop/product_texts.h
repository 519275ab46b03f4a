#pragma once

#include <string>
#include <string_view>

namespace dovrask {

/// What the shop says of a product: its name, its description and the picture of its line.
struct ProductTexts {
    /// With `inclCount` a token product says how many it holds.
    static std::string GetName(std::string_view sku, bool inclCount = true);
    static std::string GetDescription(std::string_view sku, bool boostersTokensPreview = false);
    /// The line beside a product: in a pack's preview how long its boosters last, elsewhere the running promotion's
    /// countdown for the product that it promotes.
    static std::string GetInfo(std::string_view sku, bool boostersTokensPreview);
    static std::string GetMaterial(std::string_view sku);
};

}  // namespace dovrask
