#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an enumeration together with its table of names, which go into paths, keys and data files:
///
///     NAMED_ENUM(eParty, none, friend_, enemy, all = 3);
///
/// Values are plain whole numbers. A trailing underscore, needed where C++ reserves a word, is not part of the name.
#define NAMED_ENUM(Type, ...)                        \
    enum class Type { __VA_ARGS__ };                 \
    constexpr std::string_view EnumeratorsOf(Type) { \
        return #__VA_ARGS__;                         \
    }

/// The same inside a class.
#define NESTED_ENUM(Type, ...)                              \
    enum class Type { __VA_ARGS__ };                        \
    friend constexpr std::string_view EnumeratorsOf(Type) { \
        return #__VA_ARGS__;                                \
    }

namespace dovrask {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumeratorsOf(value);
};

struct Enumerator {
    std::string_view name;
    int value;
};

/// An enumeration's names and values, in the order of their declaration.
class EnumTable {
public:
    explicit EnumTable(std::string_view declaration);

    const std::vector<Enumerator>& All() const { return enumerators; }
    std::string_view NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Enumerator> enumerators;
};

template <NamedEnum E>
const EnumTable& TableOf() {
    static const EnumTable table(EnumeratorsOf(E{}));
    return table;
}

template <class E>
constexpr int ToInt(E value) requires std::is_enum_v<E> {
    return static_cast<int>(value);
}

/// Empty for a value that has no name; the first name of one that has two.
template <NamedEnum E>
std::string_view NameOf(E value) {
    return TableOf<E>().NameOf(ToInt(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    if (const auto value = TableOf<E>().ValueOf(name)) return static_cast<E>(*value);
    return std::nullopt;
}

}  // namespace dovrask
