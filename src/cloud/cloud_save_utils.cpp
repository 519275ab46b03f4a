/*
 * Picks values out of the server's tagged replies and holds the small text, hash and form helpers
 * around them. The tag readers rest on TakeBetween, which returns the text between two marks and
 * moves the view past them, so repeated calls walk through a reply. OutsideSaveData should run
 * first on a reply that may carry saves, because the tag readers do not tell a save's text from
 * the server's own tags.
 */
#include "cloud/cloud_save_utils.h"

#include "cloud/cloud_save_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace dovrask {
namespace {

/// The text between the two marks; `text` goes on after the second.
std::optional<std::string> TakeBetween(std::string_view& text, std::string_view opening, std::string_view closing) {
    // The closing mark is sought only after the opening one. When either is missing, the view
    // stays where it was.
    const size_t open = text.find(opening);
    if (open == text.npos) return std::nullopt;
    const size_t begin = open + opening.size();
    const size_t end = text.find(closing, begin);
    if (end == text.npos) return std::nullopt;
    std::string value(text.substr(begin, end - begin));
    text.remove_prefix(end + closing.size());
    return value;
}

std::optional<std::string> TakeBlock(std::string_view& text, std::string_view tag) {
    return TakeBetween(text, fmt::format("<{}>", tag), fmt::format("</{}>", tag));
}

// Only logs; the lookup still goes ahead with the tag as given.
void CheckBare(std::string_view caller, std::string_view tag) {
    if (Contains(tag, "<")) Log::Error("{} - {} shouldn't contain <>", caller, tag);
}

// Cuts at the first mark only, so "x=y=z" gives "x" and "y=z". Without a mark the whole text is
// the first half and the second is empty.
std::pair<std::string_view, std::string_view> CutAt(std::string_view text, char mark) {
    const size_t at = text.find(mark);
    return {text.substr(0, at), at == text.npos ? "" : text.substr(at + 1)};
}

}  // namespace

std::string CloudSave_Utils::MD5_encryptWithSalt(std::string_view input) {
    return MD5_encrypt(std::string(input) + CloudSave_Config::md5salt());
}

std::optional<std::string> CloudSave_Utils::GetValueInsideTag(std::string_view text, std::string_view tag) {
    CheckBare("GetValueInsideTag", tag);
    return TakeBlock(text, tag);
}

std::vector<std::string> CloudSave_Utils::GetValuesInsideTags(std::string_view text, std::string_view tag) {
    CheckBare("GetValuesInsideTags", tag);
    std::vector<std::string> values;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition checks it.
    while (auto value = TakeBlock(text, tag)) values.push_back(std::move(*value));
    return values;
}

std::optional<std::string> CloudSave_Utils::GetValueOfTag(std::string_view text, std::string_view valTag) {
    return TakeBetween(text, valTag, ">");
}

std::optional<int> CloudSave_Utils::GetIntValueOfTag(std::string_view text, std::string_view valTag) {
    return ParseInt(GetValueOfTag(text, valTag).value_or(""));
}

// With ',' the text "a = 1, b=2, c" gives a as "1", b as "2" and c as empty. Blank pieces are
// skipped, and a repeated key keeps its last value.
StringMap<std::string> CloudSave_Utils::ParseKeysAssignedValues(std::string_view text, char delimeter) {
    StringMap<std::string> values;
    for (const std::string_view piece : Split(text, delimeter)) {
        if (Trim(piece).empty()) continue;
        const auto [key, value] = CutAt(piece, '=');
        values[std::string(Trim(key))] = Trim(value);
    }
    return values;
}

std::optional<ServerError> CloudSave_Utils::ParseErrorCode(std::string_view text) {
    constexpr std::string_view kOpening = "<ERROR=";
    if (!Contains(text, kOpening)) return std::nullopt;
    // For "<ERROR=wrong mail#12>" this leaves "wrong mail#12", cut into the text and the code
    // "12". If the tag is never closed, the whole reply serves as the error, so it is still
    // reported.
    const std::string error = GetValueOfTag(text, kOpening).value_or(std::string(text));
    const auto [words, code] = CutAt(error, '#');
    return ServerError{std::string(words), std::string(code)};
}

// Copies up to the end of each save's header, skips to its closing mark and goes on from there:
// "<##SAVE_a=1>x</##SAVE><OK>" becomes "<##SAVE_a=1></##SAVE><OK>".
std::string CloudSave_Utils::OutsideSaveData(std::string_view reply) {
    std::string outside;
    while (!reply.empty()) {
        const size_t block = reply.find(kSaveOpening);
        const size_t header = block == reply.npos ? reply.npos : reply.find('>', block);
        // No further save, or a header without its '>': the rest is kept as it stands.
        if (header == reply.npos) break;
        outside += reply.substr(0, header + 1);
        const size_t closing = reply.find(kSaveClosing, header + 1);
        if (closing == reply.npos) return outside;
        reply.remove_prefix(closing);
        outside += kSaveClosing;
        reply.remove_prefix(kSaveClosing.size());
    }
    outside += reply;
    return outside;
}

bool CloudSave_Utils::TestValidEmailFormat(std::string_view email) {
    const auto halves = Split(email, '@');
    return halves.size() == 2 && Contains(halves[1], ".") && !halves[1].ends_with('.');
}

std::string CloudSave_Utils::GenRandomString(int len) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    for (int i = 0; i < len; ++i) text += Random::Pick(kAlphabet);
    return text;
}

// With MD5 set the result is a one-way digest, which AES_decrypt cannot turn back.
std::string CloudSave_Utils::AES_encrypt(std::string_view text, bool MD5) {
    return MD5 ? MD5_encrypt(text) : std::string(text);
}

std::string CloudSave_Utils::AES_decrypt(std::string_view text) {
    // Empty input is only logged, and only in encrypted mode; it is returned like any other.
    if (CloudSave_Config::useEncryption && text.empty()) Log::Error("The string to decrypt in AES is empty");
    return std::string(text);
}

}  // namespace dovrask
