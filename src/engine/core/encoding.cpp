/*
 * Wraps OpenSSL's digest, base64 and random routines so that they take and give strings. Each
 * result is written straight into a string sized beforehand, through Room, so the size sums have
 * to match what OpenSSL writes.
 */
#include "engine/core/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace dovrask {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Room(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[16];
    EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string ToBase64(std::string_view bytes) {
    // OpenSSL ends the text with a zero byte, hence the 1 extra: 4 bytes need 8 characters and 9
    // places, and the resize then drops the ninth.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Room(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // OpenSSL reads "=" anywhere as six zero bits, and counts the padding among the bytes.
    const size_t padding = packed.size() - std::min(packed.find('='), packed.size());
    // Padding is counted from the first "=" to the end, so "ab=c" counts 2 and is refused for its
    // last character.
    if (packed.size() % 4 != 0 || padding > 2 || (padding == 2 && packed.back() != '=')) return std::nullopt;

    std::string bytes(packed.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Room(bytes), Bytes(packed), static_cast<int>(packed.size())) != std::ssize(bytes)) {
        return std::nullopt;
    }
    // "TQ==" decodes to 3 bytes, of which the 2 for padding are cut.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string SecretHex(int bytes) {
    std::string secret(bytes, '\0');
    // Callers have to check for an empty result, which means that the random source failed.
    if (RAND_bytes(Room(secret), bytes) != 1) return "";
    return fmt::format("{:02x}", fmt::join(Bytes(secret), Bytes(secret) + bytes, ""));
}

}  // namespace dovrask
