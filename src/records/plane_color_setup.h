#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace dovrask {

/// A paint scheme: two patterns, their colours, and the decals.
struct PlaneColorSetup {
    static constexpr int kDecalSlots = 6;

    static std::optional<PlaneColorSetup> Parse(std::string_view text);
    std::string GetSaveString() const;
    /// The copy has every decal slot, whatever the source had.
    void CopyFrom(const PlaneColorSetup& source);

    /// "RRGGBBAA". Only capitals are digits; any other character counts as 0.
    static std::string RGBA2Hex(const Color& color);
    static std::optional<Color> Hex2RGBA(std::string_view hex);

    bool operator==(const PlaneColorSetup&) const = default;

    int texAid = 0;
    int texBid = 0;           // 0 for no second pattern
    std::vector<int> decals;  // national marking, tail, hull, front, left, right; 0 for none
    std::vector<Color> colors;
};

}  // namespace dovrask
