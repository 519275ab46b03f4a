#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

struct LanguageEntry {
    std::string key;
    std::string text;
    int line = 0;  // from 0
};

/// The entries of a language file in their order. Faults are logged, and the line is used as far as it goes.
std::vector<LanguageEntry> ReadLanguageFile(std::string_view file);

/// Puts argument n in place of each {n}, and one brace in place of two. None if a brace is left over or an argument is
/// missing.
std::optional<std::string> FillPlaceholders(std::string_view text, std::span<const std::string> arguments);

/// The game's own two-letter code for a locale such as "ja_JP"; "EN" for a language that it has no code for.
std::string LanguageCodeOfLocale(std::string_view locale);

}  // namespace dovrask
