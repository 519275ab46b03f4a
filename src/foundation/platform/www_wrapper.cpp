/*
 * Sends a web request as soon as the wrapper is constructed and reads its progress through a
 * shared reply. The accessors and the awaiting routine look at that reply, so Dispose only has to
 * swap it for another. The static helpers prepare addresses before a request is made.
 */
#include "foundation/platform/www_wrapper.h"

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace dovrask {
namespace {

// The reply is already done, so a routine waiting on it wakes instead of waiting forever.
std::shared_ptr<const HttpReply> Failure(std::string error) {
    return std::make_shared<HttpReply>(HttpReply{.done = true, .error = std::move(error)});
}

}  // namespace

WWWwrapper::WWWwrapper(std::string_view url, HttpFields form, HttpFields headers)
    : reply(Http::Send({std::string(url), std::move(form), std::move(headers)})) {}

std::string WWWwrapper::data2string() const {
    std::u32string characters;
    // Going through unsigned char keeps bytes above 127 positive: byte 0xE9 becomes the character
    // U+00E9, which takes two bytes in the result.
    for (const unsigned char byte : data()) characters += byte;
    return ToUtf8(characters);
}

void WWWwrapper::Dispose() {
    // The pointer is replaced rather than cleared, because every accessor dereferences it.
    reply = Failure("The request was abandoned");
}

std::string WWWwrapper::EscapeURL(std::string_view text) {
    constexpr std::string_view kReserved = "@&;:<>=?/\\!#%+$,{}|^[]`\"'";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte, so a character outside ASCII becomes several escapes. "a b&c" gives
        // "a+b%26c", and a real plus gives "%2b", which keeps it distinct from a space.
        if (byte < ' ' || byte > '~' || kReserved.find(c) != kReserved.npos) {
            escaped += fmt::format("%{:02x}", byte);
        } else {
            escaped += c == ' ' ? '+' : c;
        }
    }
    return escaped;
}

std::string WWWwrapper::WithSecureProtocol(std::string_view url) {
    constexpr std::string_view kPlain = "http://";
    const std::string lower = ToLower(url);
    if (url.empty() || lower.starts_with("https://")) return std::string(url);
    // The scheme is recognised in the lowercased copy but cut from the original, so the case of
    // the path survives.
    return fmt::format("https://{}", url.substr(lower.starts_with(kPlain) ? kPlain.size() : 0));
}

}  // namespace dovrask
