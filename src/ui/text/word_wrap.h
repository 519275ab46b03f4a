#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dovrask {

struct WrapOptions {
    float width = 0;
    bool removeLineBreaks = false;
    /// A blank line between paragraphs stays.
    bool removeSingleLineBreaks = false;
    int leaveFirstNbreaks = 0;
    bool justifyLines = false;
    /// For Chinese and Korean, which have no spaces to break at.
    bool breakBetweenIdeographs = false;
};

using CharacterWidth = std::function<float(char32_t)>;

/// The text with line breaks in place of spaces wherever a line would reach the width. A text that would fit on one
/// line comes back as it is, and a word wider than a line stays whole.
std::string WrapText(std::string_view text, const WrapOptions& options, const CharacterWidth& widthOf);

/// The text cut short, with the suffix after it, if it is wider than the width.
std::string CutText(std::string_view text, std::string_view suffix, float width, const CharacterWidth& widthOf);

float TextWidth(std::u32string_view text, const CharacterWidth& widthOf);

}  // namespace dovrask
