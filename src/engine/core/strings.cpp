/*
 * Cuts, converts and reads UTF-8 text. Split, Trim and NumberIn give views into the caller's text,
 * which must outlive them, while functions that change text build a new string. Work by character
 * goes through ToCharacters.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <cmath>

#include <utf8cpp/utf8.h>

namespace dovrask {
namespace {

// Bytes from 0x80 up fall outside the range and stay as they are, so longer UTF-8 characters
// survive a change of case.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    // Each turn drops one field and its separator, and the rest becomes the last field: "a,,b"
    // gives "a", "" and "b", and an empty text gives one empty field.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        fields.push_back(text.substr(0, end));
    }
    fields.push_back(text);
    return fields;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search resumes behind each match and does not look at inserted text: "aaa" with "aa"
    // replaced by "b" gives "ba". An empty `from` would match at 0 without end, so it changes
    // nothing.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::u32string ToCharacters(std::string_view text) {
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        const auto invalid = utf8::find_invalid(at, text.end());
        // The unchecked decoder may only be given the stretch that find_invalid has passed.
        utf8::unchecked::utf8to32(at, invalid, std::back_inserter(characters));
        if (invalid == text.end()) break;
        characters += U'\ufffd';
        // Skipping a single byte gives one mark for each bad byte: "a" and two bytes of a cut-off
        // three-byte character become three characters.
        at = invalid + 1;
    }
    return characters;
}

std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    utf8::unchecked::utf32to8(characters.begin(), characters.end(), std::back_inserter(text));
    return text;
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(ToCharacters(text).size());
}

bool IsUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string_view NumberIn(std::string_view field) {
    field = Trim(field);
    // from_chars takes a minus but no plus. The plus of "+-5" is left on, so that it is refused
    // rather than read as -5.
    if (field.starts_with('+') && !field.starts_with("+-")) field.remove_prefix(1);
    return field;
}

std::optional<float> ParseFloat(std::string_view field) {
    const std::string_view digits = NumberIn(field);
    float value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stopping short, as in "1.5x", is a failure too, and from_chars would accept "inf" and "nan".
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace dovrask
