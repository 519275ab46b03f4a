/*
 * Turns text between English and German word by word, with one fixed table read in both
 * directions. Translate picks the direction, copies separators through and hands each run of
 * letters to Lookup, which scans the table and lets Matched fit the first letter's case.
 * TranslationReply wraps a text in nested JSON arrays.
 */
#include "translate.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "codec.h"

namespace dovrask::server {
namespace {

// English and German words that campaign and mission names are made of.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"a", "ein"},
    {"air", "Luft"},
    {"airfield", "Flugplatz"},
    {"and", "und"},
    {"attack", "Angriff"},
    {"base", "Stützpunkt"},
    {"battle", "Schlacht"},
    {"bay", "Bucht"},
    {"bomber", "Bomber"},
    {"bombers", "Bomber"},
    {"bridge", "Brücke"},
    {"campaign", "Feldzug"},
    {"channel", "Kanal"},
    {"city", "Stadt"},
    {"coast", "Küste"},
    {"convoy", "Konvoi"},
    {"dawn", "Morgengrauen"},
    {"defence", "Verteidigung"},
    {"desert", "Wüste"},
    {"dusk", "Abenddämmerung"},
    {"east", "Osten"},
    {"eastern", "östliche"},
    {"enemy", "Feind"},
    {"escort", "Geleitschutz"},
    {"factory", "Fabrik"},
    {"fighters", "Jäger"},
    {"final", "letzte"},
    {"first", "erste"},
    {"fleet", "Flotte"},
    {"flight", "Flug"},
    {"front", "Front"},
    {"harbour", "Hafen"},
    {"hunt", "Jagd"},
    {"island", "Insel"},
    {"islands", "Inseln"},
    {"last", "letzte"},
    {"line", "Linie"},
    {"mission", "Einsatz"},
    {"moon", "Mond"},
    {"morning", "Morgen"},
    {"night", "Nacht"},
    {"north", "Norden"},
    {"of", "der"},
    {"over", "über"},
    {"patrol", "Patrouille"},
    {"raid", "Angriff"},
    {"red", "rote"},
    {"river", "Fluss"},
    {"sea", "See"},
    {"ships", "Schiffe"},
    {"sky", "Himmel"},
    {"south", "Süden"},
    {"storm", "Sturm"},
    {"strike", "Schlag"},
    {"the", "die"},
    {"tanks", "Panzer"},
    {"to", "nach"},
    {"train", "Zug"},
    {"trains", "Züge"},
    {"valley", "Tal"},
    {"west", "Westen"},
    {"winter", "Winter"},
    {"wolves", "Wölfe"},
};

std::string LowerAscii(std::string_view word) {
    return Folded(word);
}

/// German nouns keep their capital; a word that began with one in the source begins with one in the result.
std::string Matched(std::string_view source, std::string_view found) {
    std::string word(found);
    // Only ASCII letters are raised and none is lowered: "The" gives "Die", while "night" still
    // gives "Nacht". The found word must not be empty, since its first byte is read here.
    if (!source.empty() && source.front() >= 'A' && source.front() <= 'Z' && word.front() >= 'a' && word.front() <= 'z')
        word.front() = static_cast<char>(word.front() - 'a' + 'A');
    return word;
}

// The scan starts at the top, so where two rows share a German word the upper one decides the way
// back: "Angriff" becomes "Attack", not "Raid". A word without a row comes back exactly as
// written.
std::string Lookup(std::string_view word, bool toGerman) {
    const std::string lower = LowerAscii(word);
    for (const auto& [english, german] : kWords) {
        if (toGerman && lower == english) return Matched(word, german);
        // The German column holds capitals and has to be folded before comparing; the English
        // column is compared as it stands.
        if (!toGerman && lower == LowerAscii(german)) return Matched(word, english);
    }
    return std::string(word);
}

// Bytes from 0x80 up count as letters, so the UTF-8 bytes of "ü" stay inside their word and
// "Küste" is looked up whole.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) >= 0x80);
}

}  // namespace

std::string Translate(std::string_view text, std::string_view from, std::string_view to) {
    const std::string source = Folded(from), target = Folded(to);
    // With "auto" the target alone decides the source: "auto" to "de" reads the text as English. A
    // pair that fits neither direction returns the text unchanged.
    const bool toGerman = target == "de" && (source == "en" || source == "auto");
    const bool toEnglish = target == "en" && (source == "de" || source == "auto");
    if (!toGerman && !toEnglish) return std::string(text);
    std::string result;
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && IsWordByte(text[end])) ++end;
        // An empty run means that a separator stands here. Copying it and stepping past it keeps
        // the loop moving, so "Raid 2" becomes "Angriff 2".
        if (end == i) {
            result += text[i++];
            continue;
        }
        result += Lookup(text.substr(i, end - i), toGerman);
        i = end;
    }
    return result;
}

std::string TranslationReply(std::string_view translated) {
    // "Nacht" becomes [[["Nacht"]]] on a single line, with UTF-8 left unescaped. The replace
    // handler puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return nlohmann::json::array({nlohmann::json::array({nlohmann::json::array({std::string(translated)})})})
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace dovrask::server
