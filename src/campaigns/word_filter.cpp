/*
 * Flags a text that spells a listed word or leans too heavily on punctuation. Each test scans the
 * text once and keeps no state between calls. The word test comes first, and the punctuation test
 * runs only when it finds nothing.
 */
#include "campaigns/word_filter.h"

#include <algorithm>
#include <array>
#include <string>

namespace dovrask {
namespace {

// English and German, whole words only, so that a place such as Scunthorpe passes.
constexpr std::array<std::string_view, 22> kWords = {
    "fuck",      "fucker",    "fucking", "shit",     "cunt",     "bitch", "asshole", "arsehole",
    "wanker",    "bastard",   "dick",    "cock",     "pussy",    "whore", "slut",    "fotze",
    "arschloch", "hurensohn", "wichser", "scheisse", "schlampe", "nutte"};

// Three signs in a row pass and the fourth is flagged: "Attack!!!" is let through, "Attack!!!!" is
// not.
constexpr int kMostSignsInARow = 3;

bool IsPunctuation(char c) {
    return std::string_view("!?.,;:|#*@$%^&~`'\"-_=+<>/\\()[]{}").find(c) != std::string_view::npos;
}

/// Digits and signs that stand for letters.
char AsLetter(char c) {
    switch (c) {
        case '0': return 'o';
        case '1':
        case '!': return 'i';
        case '3': return 'e';
        case '4':
        case '@': return 'a';
        case '5':
        case '$': return 's';
        case '7': return 't';
        default: return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// Gathers letters into a word and looks it up whenever something else ends it, so "b1tch" is
// gathered as "bitch" and found. An asterisk neither adds a letter nor ends the word.
bool HasBadWord(std::string_view text) {
    std::string word;
    const auto ends = [&word] {
        const bool bad = std::ranges::find(kWords, word) != kWords.end();
        word.clear();
        return bad;
    };
    for (const char c : text) {
        const char letter = AsLetter(c);
        if (letter >= 'a' && letter <= 'z') {
            word += letter;
        } else if (c != '*' && ends()) {
            return true;
        }
    }
    // The last word has no separator after it, so it is looked up here.
    return ends();
}

bool ShoutsInPunctuation(std::string_view text) {
    int inARow = 0;
    int signs = 0;
    int others = 0;
    for (const char c : text) {
        if (IsPunctuation(c)) {
            ++signs;
            if (++inARow > kMostSignsInARow) return true;
        } else {
            // A space breaks a run, yet counts neither as a sign nor as anything else.
            inARow = 0;
            if (c != ' ') ++others;
        }
    }
    return signs > 0 && signs > others;
}

}  // namespace

bool WordFilter::IsFlagged(std::string_view text) {
    return HasBadWord(text) || ShoutsInPunctuation(text);
}

}  // namespace dovrask
