#pragma once

#include <string_view>

namespace dovrask {

/// Keeps names that others will read free of the worst words and of shouting in punctuation.
class WordFilter {
public:
    /// Whether the text holds a word on the list, however it is spelt with digits and signs for letters, or more
    /// punctuation than words.
    static bool IsFlagged(std::string_view text);
};

}  // namespace dovrask
