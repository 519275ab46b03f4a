#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dovrask {

/// In lower case.
std::string Md5Hex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Blanks and line breaks are skipped; any other fault gives none.
std::optional<std::string> FromBase64(std::string_view text);

/// So many bytes from the system's strong random source, in lower-case hex: for keys that must not be guessed.
std::string SecretHex(int bytes);

}  // namespace dovrask
