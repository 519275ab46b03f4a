/*
 * Parses the text of an enumerator list into names and values, counting as C++ does, and looks
 * them up by linear search, so the first match wins. "none, friend_, all = 3" gives none 0, friend
 * 1 and all 3.
 */
#include "engine/core/named_enum.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {

EnumTable::EnumTable(std::string_view declaration) {
    int value = 0;
    for (const std::string_view entry : Split(declaration, ',')) {
        const auto sides = Split(entry, '=');
        std::string_view name = Trim(sides.front());
        if (name.empty()) continue;
        // A single trailing underscore goes; a name that ends in two keeps both.
        if (name.ends_with('_') && !name.ends_with("__")) name.remove_suffix(1);

        if (sides.size() > 1) {
            const auto given = ParseInt(sides.back());
            if (!given) Log::Error("The value of the enumerator {} is not a plain number", name);
            // After an unreadable value the count simply goes on from the previous enumerator.
            value = given.value_or(value);
        }
        // Names are views, not copies, so the declaration's text must outlive the table, as the
        // macros' literals do.
        enumerators.push_back({name, value++});
    }
}

std::string_view EnumTable::NameOf(int value) const {
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found == enumerators.end() ? std::string_view() : found->name;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(enumerators, name, &Enumerator::name);
    return found == enumerators.end() ? std::nullopt : std::optional(found->value);
}

}  // namespace dovrask
