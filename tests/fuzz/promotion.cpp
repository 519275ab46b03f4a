// The promotions of a downloaded configuration, one a line, as the base reads them at each entry.

#include "career/shop/promotion.h"

#include "engine/core/strings.h"
#include "fuzz.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    std::vector<std::string> values;
    for (const std::string_view line : Split(TextOf(data, size), '\n')) values.emplace_back(line);
    constexpr DateTime kNow{2025, 6, 2, 12};
    if (const auto promotion = Promotion::Choose(values, kNow)) {
        Require(promotion->end > kNow, "a promotion that runs ends later");
        Require(!promotion->Line(kNow).empty(), "a running promotion says what it gives");
    }
    return 0;
}
