/*
 * Turns configuration text into an ordered list of key and value pairs and answers lookups by
 * scanning it. Parse puts the developer's pairs ahead of the file's, and since Get takes the first
 * match, order alone decides which value wins. Languages reads structured entries out of the "loc"
 * values. The version functions turn dotted versions into single numbers that can be compared.
 */
#include "foundation/settings/config_values.h"

#include <array>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {
namespace {

constexpr std::string_view kByteOrderMark = "\ufeff";
// Nine characters: a three-letter prefix, a two-letter code and a four-character extension.
// ReadLanguage depends on these positions.
constexpr size_t kLanguageFileNameLength = std::string_view("locEN.txt").size();

/// A single slash begins a comment, unless it belongs to a web address.
std::string_view WithoutComment(std::string_view line) {
    const size_t slash = line.find('/');
    if (slash == line.npos) return line;
    const std::string before = ToLower(line.substr(0, slash));
    if (before.ends_with("http:") || before.ends_with("https:") || before.ends_with("ftp:")) return line;
    return Trim(line.substr(0, slash));
}

std::vector<std::pair<std::string, std::string>> ReadPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::string_view line : Split(text, '\n')) {
        line = Trim(line);
        // Comment lines must go before WithoutComment runs, which would leave them empty and have
        // them logged as lines without "=".
        if (line.empty() || line.starts_with("//")) continue;
        line = WithoutComment(line);
        // Splits at the first "=", so "k=a=b" gives the key "k" and the value "a=b".
        if (const size_t equals = line.find('='); equals != line.npos) {
            pairs.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
        } else {
            Log::Error("GameConfig - incorrect line without = : {}", line);
        }
    }
    return pairs;
}

// Expects file name, version, name and a question of one or more words. "locPT.txt 1.2 My_Language
// Switch to it?" gives the code "PT", version "1.2", name "My Language" and question "Switch to
// it?". Anything shorter is logged and gives no language.
std::optional<LocalizationInfo> ReadLanguage(std::string_view value) {
    auto words = Split(value, ' ');
    // Repeated spaces produce empty words, which would shift the positions read below.
    std::erase(words, "");
    if (words.size() < 4) {
        Log::Error("GetLocalizationsInfo - not enough params in GameConfig loc={}", value);
        return std::nullopt;
    }
    // Counted in characters rather than bytes, so the code is cut out at the right place.
    const std::u32string fileName = ToCharacters(words[0]);
    if (fileName.size() != kLanguageFileNameLength) {
        Log::Error("GetLocalizationsInfo - invalid file name length in GameConfig loc={}", value);
        return std::nullopt;
    }
    return LocalizationInfo{std::string(words[0]), ToUtf8(fileName.substr(3, 2)), std::string(words[1]),
                            Replace(words[2], "_", " "),
                            fmt::to_string(fmt::join(words.begin() + 3, words.end(), " "))};
}

// Adds up each part times its weight; absent parts add nothing. With GetVersionNumber's weights
// "2.5" is 2 * 1000000 + 5 * 10000 = 2050000. Later parts must stay below 100 there to keep the
// order: "1.100" equals "2.0". An empty version or one with too many parts weighs 0, and a part
// that is not a number counts as 0.
std::int64_t WeighVersion(std::string_view caller, std::string_view version, std::array<int, 4> weights) {
    if (version.empty()) return 0;
    const auto parts = Split(Trim(version), '.');
    if (parts.size() > weights.size()) {
        Log::Error("{} - too many parts in version (max 4): {}", caller, version);
        return 0;
    }
    std::int64_t sum = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> part = ParseInt(parts[i]);
        if (!part) Log::Error("{} - not a number in version: {}", caller, version);
        sum += std::int64_t{part.value_or(0)} * weights[i];
    }
    return sum;
}

// Clamps instead of wrapping, so a huge version still ranks highest rather than turning negative.
template <class T>
T Saturated(std::int64_t value) {
    return static_cast<T>(
        std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

ConfigValues ConfigValues::Parse(std::string_view text, std::string_view developerText) {
    // Left in place, the mark would become part of the first line and spoil its key.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    ConfigValues values;
    values.pairs = ReadPairs(text);
    const auto overrides = ReadPairs(developerText);
    // Reverse iterators put the last developer line first: "a=1" followed by "a=2" makes Get("a")
    // return "2", whatever the file says.
    values.pairs.insert(values.pairs.begin(), overrides.rbegin(), overrides.rend());
    return values;
}

bool ConfigValues::Has(std::string_view key) const {
    // A key with an empty value still counts as present, which Get alone cannot tell from an
    // absent one.
    return !GetAll(key).empty();
}

std::string ConfigValues::Get(std::string_view key) const {
    const auto values = GetAll(key);
    return values.empty() ? "" : values.front();
}

std::vector<std::string> ConfigValues::GetAll(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : pairs) {
        if (EqualsIgnoringCase(name, key)) values.push_back(value);
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> ConfigValues::StartingWith(std::string_view prefix) const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& pair : pairs) {
        if (pair.first.size() >= prefix.size() && EqualsIgnoringCase(pair.first.substr(0, prefix.size()), prefix))
            found.push_back(pair);
    }
    return found;
}

std::vector<LocalizationInfo> ConfigValues::Languages() const {
    std::vector<LocalizationInfo> languages;
    for (const std::string& value : GetAll("loc")) {
        // A malformed entry is left out and the rest are still returned.
        if (auto language = ReadLanguage(value)) languages.push_back(std::move(*language));
    }
    return languages;
}

std::string ConfigValues::LanguageVersion(std::string_view code) const {
    for (const LocalizationInfo& language : Languages()) {
        if (EqualsIgnoringCase(language.languageCode, code)) return language.version;
    }
    return "0";
}

int GetVersionNumber(std::string_view version) {
    return Saturated<int>(WeighVersion("GetVersionNumber", version, {1000000, 10000, 100, 1}));
}

// Smaller weights to fit a short: "2.5" gives 2500. Parts after the first must stay below 10 to
// keep the order, and a sum over 32767 is logged and clamped.
short GetVersionNumberShort(std::string_view version) {
    const std::int64_t number = WeighVersion("GetVersionNumberShort", version, {1000, 100, 10, 1});
    if (number > std::numeric_limits<short>::max()) Log::Error("GetVersionNumberShort - version number too big");
    return Saturated<short>(number);
}

}  // namespace dovrask
