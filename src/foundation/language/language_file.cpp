/*
 * Turns the text of a language file into keyed entries, fills numbered placeholders in a text, and
 * maps a locale to a language code. ReadLanguageFile goes line by line: ReadEntry starts an entry,
 * and Continue adds further lines to the latest one. The three public functions share no state.
 */
#include "foundation/language/language_file.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // If nothing else is in the text, the search gives npos, and npos + 1 is 0, so the result is
    // empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

LanguageEntry ReadEntry(std::string_view line, size_t equals, int index) {
    // "t12 = Hello^World" gives the key t12 and a text of two lines. One leading space is dropped;
    // trailing spaces go only if the line ends in a carriage return.
    std::string_view text = line.substr(equals + 1);
    if (text.starts_with(' ')) text.remove_prefix(1);
    if (text.ends_with('\r')) text = TrimEnd(text, " \r");
    LanguageEntry entry{std::string(TrimEnd(line.substr(0, equals), " ")), Replace(text, "^", "\n"), index};
    if (entry.text.empty() || entry.text.front() == '\n') {
        Log::Error("######################## Error in  entry: {} empty string", entry.key);
    }
    return entry;
}

void Continue(LanguageEntry& entry, std::string_view line, int index) {
    if (line.front() != ' ') Log::Error("######################## Error in  entry: {} line: {}", entry.key, index);
    // Works on whole characters, so dropping the first cannot cut a UTF-8 sequence in two.
    entry.text += '\n' + ToUtf8(ToCharacters(line).substr(1));
}

}  // namespace

std::vector<LanguageEntry> ReadLanguageFile(std::string_view file) {
    constexpr std::string_view kByteOrderMark = "\ufeff";
    // Left in, the mark would hide the first line's 't' and send that line to Continue.
    if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());
    const std::string plain = Replace(file, Platform::str0xA0, " ");

    std::vector<LanguageEntry> entries;
    int index = -1;
    for (const std::string_view line : Split(plain, '\n')) {
        // Counted before any line is skipped, so that the numbers match the file.
        ++index;
        if (line.empty() || line.starts_with("//") || line == "\r") continue;
        if (line.front() != 't') {
            // A continuation ahead of the first entry gets an entry with an empty key to hold it.
            Continue(entries.empty() ? entries.emplace_back() : entries.back(), line, index);
        } else if (const size_t equals = line.find('='); equals != line.npos) {
            entries.push_back(ReadEntry(line, equals, index));
        }
    }
    return entries;
}

std::optional<std::string> FillPlaceholders(std::string_view text, std::span<const std::string> arguments) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') {
            filled += c;
        } else if (i + 1 < text.size() && text[i + 1] == c) {
            // Skips the second brace too, so "{{0}}" comes out as "{0}" and is not filled.
            filled += text[i++];
        } else {
            const size_t close = text.find('}', i + 1);
            if (c == '}' || close == text.npos) return std::nullopt;
            const auto index = ParseInt<size_t>(text.substr(i + 1, close - i - 1));
            if (!index || *index >= arguments.size()) return std::nullopt;
            // With "3" and "5", "{0} of {1}" becomes "3 of 5". Braces inside an argument are not
            // looked at again.
            filled += arguments[*index];
            i = close;
        }
    }
    return filled;
}

std::string LanguageCodeOfLocale(std::string_view locale) {
    // The codes name files and stored keys, so the unusual ones must stay.
    static const StringMap<std::string> codes = {
        {"af", "AF"}, {"ar", "AR"}, {"eu", "BS"}, {"be", "BL"}, {"bg", "BG"}, {"ca", "CL"}, {"zh", "ZH"}, {"cs", "CZ"},
        {"da", "DN"}, {"nl", "NL"}, {"et", "ET"}, {"fo", "FA"}, {"fi", "FI"}, {"fr", "FR"}, {"de", "DE"}, {"el", "GR"},
        {"he", "IL"}, {"hu", "HU"}, {"is", "IC"}, {"id", "ID"}, {"it", "IT"}, {"ja", "JP"}, {"ko", "KO"}, {"lv", "LV"},
        {"lt", "LT"}, {"no", "NO"}, {"nb", "NO"}, {"nn", "NO"}, {"pl", "PL"}, {"pt", "PT"}, {"ro", "RO"}, {"ru", "RU"},
        {"sr", "SC"}, {"hr", "SC"}, {"bs", "SC"}, {"sk", "SK"}, {"sl", "SL"}, {"es", "ES"}, {"sv", "SE"}, {"th", "MS"},
        {"tr", "TR"}, {"uk", "UK"}, {"vi", "VT"},
    };
    // The region is cut off: "pt_BR" and "pt" both give "PT".
    const auto found = codes.find(ToLower(locale.substr(0, locale.find_first_of("_-.@"))));
    return found == codes.end() ? "EN" : found->second;
}

}  // namespace dovrask
