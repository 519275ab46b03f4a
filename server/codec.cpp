/*
 * Turns bytes and numbers into text and back, hashes credentials and checks text that comes from
 * outside. The parsers answer bad input with an empty optional, while a failing random generator
 * throws. HashCredential packs scheme, iterations, salt and hash into one string, and
 * CredentialMatches takes that string apart again, so the two must change together. Matches are
 * remembered in one process-wide table under a mutex, which spares a repeated credential the slow
 * PBKDF2 run.
 */
#include "codec.h"

#include <array>
#include <charconv>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace dovrask::server {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// About 3 ms of one core: slow for a guesser going through a list. A player's game sends the credential with every
// request, so a credential that matched once is remembered (see `Matched`), and only a wrong or new one pays again.
constexpr int kIterations = 10000;
constexpr size_t kSaltSize = 16, kHashSize = 32;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Pbkdf2(std::string_view credential, std::string_view salt, int iterations) {
    std::string hash(kHashSize, '\0');
    PKCS5_PBKDF2_HMAC(credential.data(), static_cast<int>(credential.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                      EVP_sha256(), static_cast<int>(hash.size()), reinterpret_cast<unsigned char*>(hash.data()));
    return hash;
}

/// The credentials that matched lately, each by the stored form it matched: a keyed hash of the credential, under a
/// key that this process drew at its start and never writes anywhere. A stolen database is no help in reading it,
/// and a wrong credential never matches it, so that a wrong password still takes the slow path, as long as an
/// unknown address does.
class Matched {
public:
    // The digest is made before the lock is taken, so that threads wait only for the look-up. The
    // key never changes after construction and needs no lock.
    bool Holds(std::string_view credential, std::string_view stored) {
        const Digest digest = Of(credential);
        const std::scoped_lock lock(mutex);
        const auto found = digests.find(std::string(stored));
        return found != digests.end() && CRYPTO_memcmp(found->second.data(), digest.data(), digest.size()) == 0;
    }
    void Add(std::string_view credential, std::string_view stored) {
        const Digest digest = Of(credential);
        const std::scoped_lock lock(mutex);
        // Forgetting all now and then costs one slow check per player, and keeps the memory bounded.
        if (digests.size() >= kMost) digests.clear();
        // One digest per stored form: the stored string is the map's key, so a credential hashed
        // again under a new salt starts without an entry.
        digests.insert_or_assign(std::string(stored), digest);
    }

private:
    using Digest = std::array<unsigned char, 32>;
    static constexpr size_t kMost = 1 << 16;

    Digest Of(std::string_view credential) const {
        Digest digest{};
        unsigned int length = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(credential.data()), credential.size(), digest.data(), &length);
        return digest;
    }

    const std::string key = RandomBytes(32);
    std::mutex mutex;
    std::unordered_map<std::string, Digest> digests;
};

// Built at the first call, which C++ makes safe between threads. Should drawing the key throw, the
// next call tries again.
Matched& Recent() {
    static Matched matched;
    return matched;
}

// The pieces are views into the text and must not outlive it. Empty pieces are kept: "a$$b" gives
// "a", "" and "b", and an empty text gives one empty piece, so the result is never empty.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == text.npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned i = 0; i < size; ++i) {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 15];
    }
    return hex;
}

std::string SaveChecksum(std::string_view text, std::string_view salt) {
    std::string salted(text);
    salted += salt;
    return Md5Hex(salted);
}

bool IsMd5Hex(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string ToBase64(std::string_view bytes) {
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The casts to unsigned char keep bytes above 0x7f from becoming negative and spilling
        // into the higher bits. "Hi" gives the group 0x486900, cut into 18, 6 and 36, and so
        // "SGk=".
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               (left > 1 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                               (left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0);
        encoded += kAlphabet[group >> 18 & 63];
        encoded += kAlphabet[group >> 12 & 63];
        encoded += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        encoded += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return encoded;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        unsigned group = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // Padding is taken only in the last group, as its fourth character or as its third and
            // fourth together. Any other '=' falls through to the alphabet look-up, which does not
            // know it.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
                group <<= 6;
                continue;
            }
            const size_t value = kAlphabet.find(c);
            if (value == kAlphabet.npos || padding) return std::nullopt;
            group = group << 6 | static_cast<unsigned>(value);
        }
        // Each '=' drops one byte from the group: "SGk=" has one and yields two bytes, "SA==" has
        // two and yields one.
        decoded += static_cast<char>(group >> 16 & 255);
        if (padding < 2) decoded += static_cast<char>(group >> 8 & 255);
        if (padding < 1) decoded += static_cast<char>(group & 255);
    }
    return decoded;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    if (text.starts_with('+')) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that does not fit, so "12x" would pass as 12
    // without the comparison with the end.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random generator failed");
    return bytes;
}

std::uint64_t RandomNumber() {
    std::uint64_t number = 0;
    const std::string bytes = RandomBytes(sizeof number);
    for (char byte : bytes) number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

// The salt is new at each call, so hashing one credential twice gives two different strings.
// Compare through CredentialMatches, never by equality.
std::string HashCredential(std::string_view credential) {
    const std::string salt = RandomBytes(kSaltSize);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + ToBase64(salt) + "$" +
           ToBase64(Pbkdf2(credential, salt, kIterations));
}

bool CredentialMatches(std::string_view credential, std::string_view stored) {
    if (Recent().Holds(credential, stored)) return true;
    const std::vector<std::string_view> parts = SplitAt(stored, '$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    const std::optional<std::int64_t> iterations = ParseInteger(parts[1]);
    const std::optional<std::string> salt = FromBase64(parts[2]), hash = FromBase64(parts[3]);
    // The iteration count comes from the stored string, so forms made with another kIterations
    // still match. The upper bound limits the work one string can ask for and keeps the cast to
    // int in range. The size check matters because the comparison below reads kHashSize bytes from
    // both sides.
    if (!iterations || *iterations < 1 || *iterations > 10'000'000 || !salt || !hash || hash->size() != kHashSize)
        return false;
    const std::string computed = Pbkdf2(credential, *salt, static_cast<int>(*iterations));
    if (CRYPTO_memcmp(computed.data(), hash->data(), kHashSize) != 0) return false;
    // Reached only after a full match; adding any earlier would let a wrong credential through at
    // the next call.
    Recent().Add(credential, stored);
    return true;
}

// Bytes from 0x80 up stay as they are, so UTF-8 text remains valid but "É" and "é" stay different.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

bool IsPlainText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte tell how many bytes follow: 0xe2 shifted right by 4 is 14,
        // so two. A continuation byte in the lead's place gets -1 and is refused.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (lead < 0x20 || lead == 0x7f) || (extra == 1 && lead < 0xc2) || lead > 0xf4) return false;
        // Guards the reads below against a character cut off at the end: a lone 0xc3 has i + extra
        // = 1 and size 1, and is refused.
        if (extra > 0 && i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        // No character written longer than it needs, no half of a UTF-16 pair, nothing beyond U+10FFFF.
        const auto second = extra > 0 ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The second byte settles these cases: 0xe0 0x80 would start an overlong form, 0xed 0xa0
        // is where the surrogates begin (U+D800), and 0xf4 0x90 would be U+110000.
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
            (lead == 0xf4 && second > 0x8f))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace dovrask::server
