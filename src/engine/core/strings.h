#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Text is UTF-8, and nothing here depends on the C locale.

namespace dovrask {

/// Empty fields are kept, the last one too. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

/// Case is changed and ignored for ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// For work by character. Bytes that are not UTF-8 become U+FFFD.
std::u32string ToCharacters(std::string_view text);
std::string ToUtf8(std::u32string_view characters);
int CharacterCount(std::string_view text);
bool IsUtf8(std::string_view text);

/// The field less the blanks round it and a leading plus sign.
std::string_view NumberIn(std::string_view field);

/// The whole field as a number of the type asked for, if it is one and fits.
template <std::integral T = int>
std::optional<T> ParseInt(std::string_view field) {
    const std::string_view digits = NumberIn(field);
    T value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

/// The whole field as a finite number, written with a decimal point.
std::optional<float> ParseFloat(std::string_view field);

/// Lets a hash map keyed by std::string be searched with a view.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace dovrask
