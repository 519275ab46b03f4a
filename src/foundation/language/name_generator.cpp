/*
 * Builds random names from word lists and the structures that say which lists to combine. The
 * constructor reads all lists first and then the structures, which AddStructure checks, so Draw
 * can pick without checks of its own. Get shares one generator, loaded on its first call.
 */
#include "foundation/language/name_generator.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace dovrask {
namespace {

constexpr size_t kMostStructures = 512;
constexpr std::string_view kResource = "Localization/ShipNames";

std::vector<std::string_view> LinesOf(std::string_view section) {
    auto lines = Split(section, '\n');
    for (std::string_view& line : lines) line = line.substr(0, line.find_last_not_of(" \r") + 1);
    return lines;
}

}  // namespace

std::string NameGenerator::Get() {
    static const NameGenerator ships = [] {
        const auto text = Resources::Text(kResource);
        if (!text) Log::Error("Error cant load file :{}", kResource);
        return NameGenerator(text.value_or(""));
    }();
    return ships.Draw();
}

NameGenerator::NameGenerator(std::string_view text) {
    const auto sections = Split(text, '@');
    for (size_t i = 1; i < sections.size(); ++i) {
        const auto lines = LinesOf(sections[i]);
        auto& names = lists.emplace_back();
        // Besides the label, two lines go: the closing one and the empty piece after its line
        // break. "A 0", "Red", "Blue", "end", "" leaves Red and Blue. A shorter section keeps an
        // empty list, so that later numbers still fit.
        if (lines.size() > 3) names.assign(lines.begin() + 1, lines.end() - 2);
    }
    // A second pass, since a structure may name a list further down.
    for (size_t i = 1; i + 1 < sections.size(); ++i) {
        const auto words = Split(LinesOf(sections[i]).front(), ' ');
        for (size_t word = 1; word < words.size(); ++word) AddStructure(words[word]);
    }
    if (structures.empty()) Log::Error("NameGenerator: there is no structure");
}

void NameGenerator::AddStructure(std::string_view text) {
    if (structures.size() == kMostStructures) return Log::ErrorOnce("NameGenerator: too many structures");
    std::vector<size_t> structure;
    for (const std::string_view position : Split(text, '+')) {
        // Unreadable numbers become lists.size(), which the next check rejects along with the
        // whole structure.
        const size_t list = ParseInt<size_t>(position).value_or(lists.size());
        if (list >= lists.size() || lists[list].empty()) return Log::Error("NameGenerator: bad structure {}", text);
        structure.push_back(list);
    }
    structures.push_back(std::move(structure));
}

std::string NameGenerator::Draw() const {
    if (structures.empty()) return "";
    std::vector<std::string_view> words;
    for (const size_t list : Random::Pick(structures)) words.push_back(Random::Pick(lists[list]));
    return fmt::to_string(fmt::join(words, " "));
}

}  // namespace dovrask
