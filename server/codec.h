#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrask::server {

/// Lower-case hexadecimal MD5.
std::string Md5Hex(std::string_view bytes);
/// Of a save's text followed by the salt that the game shares with us.
std::string SaveChecksum(std::string_view text, std::string_view salt);
bool IsMd5Hex(std::string_view text);

std::string ToBase64(std::string_view bytes);
/// None unless the text is standard padded Base64 (no line breaks, no blanks).
std::optional<std::string> FromBase64(std::string_view text);

/// Plain decimal, with an optional minus and nothing else; none when out of range.
std::optional<std::int64_t> ParseInteger(std::string_view text);

/// Bytes from the system's strong generator.
std::string RandomBytes(size_t count);
std::uint64_t RandomNumber();

/// A stored form of a credential: "pbkdf2-sha256$iterations$salt$hash", the salt and hash in Base64.
std::string HashCredential(std::string_view credential);
bool CredentialMatches(std::string_view credential, std::string_view stored);

/// ASCII letters lowered: e-mail addresses, save names and player names compare so.
std::string Folded(std::string_view text);
/// Valid UTF-8 without control characters.
bool IsPlainText(std::string_view text);

}  // namespace dovrask::server
