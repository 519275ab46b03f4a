/*
 * Wraps or cuts a text to a width, measuring its characters through a function that the caller
 * supplies. WrapText() first turns unwanted breaks into spaces, then gives each paragraph to a
 * fresh Paragraph, which gathers words into a line and writes the line out when the next word does
 * not fit. Measuring and cutting work on whole characters, so no UTF-8 sequence is split.
 */
#include "ui/text/word_wrap.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/strings.h"

namespace dovrask {
namespace {

bool IsIdeograph(char32_t c) {
    // Takes in all characters past Latin-1, kana and Cyrillic too.
    return c > 0xFF;
}

bool IsMostlyLatin(std::u32string_view text) {
    const auto isLetter = [](char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // Spaces and digits weigh against it: of 5 characters, 3 must be letters.
    return std::ranges::count_if(text, isLetter) > std::ssize(text) / 2;
}

std::string WithoutLineBreaks(std::string_view text, const WrapOptions& options) {
    std::string result(text);
    if (!options.removeLineBreaks && !options.removeSingleLineBreaks) return result;
    int toKeep = options.leaveFirstNbreaks;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        const bool single = i > 0 && i + 1 < text.size() && text[i - 1] != '\n' && text[i + 1] != '\n';
        // The count falls only for breaks that qualify. With 1 to leave, "a\nb\nc" becomes "a\nb
        // c".
        if ((single || !options.removeSingleLineBreaks) && toKeep-- <= 0) result[i] = ' ';
    }
    return result;
}

/// Breaks one paragraph into lines. Each word carries the space before it.
class Paragraph {
public:
    Paragraph(const WrapOptions& options, const CharacterWidth& widthOf) : options(options), widthOf(widthOf) {}

    std::u32string Wrap(std::u32string_view text) {
        const bool ideographic = options.breakBetweenIdeographs && !IsMostlyLatin(text);
        justify = options.justifyLines && !ideographic;
        for (size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            const bool last = i + 1 == text.size();
            // No space follows the last word to close it, so it is completed here; the copy added
            // below never reaches the output.
            if (last) word += c;
            if (last || c == ' ') {
                PlaceWord();
            } else if (ideographic && i > 0 && IsIdeograph(c) && IsIdeograph(text[i - 1]) && !Fits(widthOf(c))) {
                BreakInsideWord();
            }
            word += c;
            wordWidth += widthOf(c);
        }
        EndLine();
        return output;
    }

private:
    bool Fits(float more) const { return lineWidth + wordWidth + more < options.width; }

    void PlaceWord() {
        if (!Fits(0)) {
            if (justify) Stretch();
            EndLine();
            // The space before the word becomes the line break. A word that opens the paragraph
            // has none, so it stays put even when too long.
            if (word.starts_with(U' ')) word.front() = U'\n';
        }
        lineWidth += std::exchange(wordWidth, 0);
        line.push_back(std::exchange(word, {}));
    }

    void BreakInsideWord() {
        line.push_back(std::exchange(word, {}) + U'\n');
        wordWidth = 0;
        EndLine();
    }

    void Stretch() {
        const float space = widthOf(' ');
        const float gap = options.width - lineWidth;
        if (line.empty() || space <= 0 || gap < space) return;
        const auto spaces = static_cast<size_t>(std::ceil(gap / space - 0.5f));
        // Deals the spaces in turn to the words before the last. A width of 10, a line of 7 and a
        // space of 1 give three spaces; of three words, the first gets two and the second one.
        for (size_t i = 0; i < spaces; ++i) line[i % std::max<size_t>(line.size() - 1, 1)] += U' ';
    }

    void EndLine() {
        for (const std::u32string& placed : line) output += placed;
        line.clear();
        lineWidth = 0;
    }

    const WrapOptions& options;
    const CharacterWidth& widthOf;
    std::u32string output;
    std::vector<std::u32string> line;
    std::u32string word;
    float lineWidth = 0;
    float wordWidth = 0;
    bool justify = false;
};

}  // namespace

float TextWidth(std::u32string_view text, const CharacterWidth& widthOf) {
    float width = 0;
    for (const char32_t c : text) width += c == '\n' ? 0 : widthOf(c);
    return width;
}

std::string WrapText(std::string_view text, const WrapOptions& options, const CharacterWidth& widthOf) {
    // Breaks measure 0, so a text that would fit on a single line is returned with its breaks
    // untouched.
    if (options.width <= 0 || TextWidth(ToCharacters(text), widthOf) <= options.width) return std::string(text);
    const std::string joined = WithoutLineBreaks(text, options);
    std::string result;
    for (const std::string_view piece : Split(joined, '\n')) {
        result += ToUtf8(Paragraph(options, widthOf).Wrap(ToCharacters(piece))) + '\n';
    }
    // The text has some width here, so it is not empty and there is a final break to take off.
    result.pop_back();
    return result;
}

std::string CutText(std::string_view text, std::string_view suffix, float width, const CharacterWidth& widthOf) {
    std::u32string kept = ToCharacters(text);
    float used = TextWidth(kept, widthOf);
    if (used <= width) return std::string(text);
    // The suffix is counted in first. At 1 per character and a width of 5, "abcdefg" with "..."
    // starts at 10 and ends as "ab...". A suffix wider than the limit is still returned whole.
    for (used += TextWidth(ToCharacters(suffix), widthOf); used > width && !kept.empty(); kept.pop_back())
        used -= widthOf(kept.back());
    return ToUtf8(kept).append(suffix);
}

}  // namespace dovrask
