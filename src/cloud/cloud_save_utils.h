#pragma once

#include "engine/core/encoding.h"
#include "engine/core/strings.h"
#include "foundation/platform/www_wrapper.h"

namespace dovrask {

struct ServerError {
    std::string errorText;
    std::string errorExtCode;
};

/// The text forms that the game and its servers share.
class CloudSave_Utils {
public:
    /// How a save opens and closes in a reply: "<##SAVE_name=checksum key=value ...>text</##SAVE>".
    static constexpr std::string_view kSaveOpening = "<##SAVE_", kSaveClosing = "</##SAVE>";

    static std::string MD5_encrypt(std::string_view input) { return Md5Hex(input); }
    static std::string MD5_encryptWithSalt(std::string_view input);
    static std::string EncodeBase64(std::string_view plain) { return ToBase64(plain); }
    static std::optional<std::string> DecodeBase64(std::string_view encoded) { return FromBase64(encoded); }

    /// What stands between <tag> and </tag> in a reply. The tag is given without brackets.
    static std::optional<std::string> GetValueInsideTag(std::string_view text, std::string_view tag);
    static std::vector<std::string> GetValuesInsideTags(std::string_view text, std::string_view tag);
    /// What follows an opening such as "<PLAYER_NAME=", up to the next ">".
    static std::optional<std::string> GetValueOfTag(std::string_view text, std::string_view valTag);
    static std::optional<int> GetIntValueOfTag(std::string_view text, std::string_view valTag);
    /// "a = 1, b=2, c"
    static StringMap<std::string> ParseKeysAssignedValues(std::string_view text, char delimeter);
    /// "<ERROR=text#code>"; none for a reply without an error.
    static std::optional<ServerError> ParseErrorCode(std::string_view text);
    /// A reply with the texts of its saves left out, headers kept. Saves hold whatever a player typed, so markers
    /// and tags count only in what this leaves; a save that is never closed runs to the end.
    static std::string OutsideSaveData(std::string_view reply);

    static bool TestValidEmailFormat(std::string_view email);
    static std::string GetUrlWithSecureProtocol(std::string_view url) { return WWWwrapper::WithSecureProtocol(url); }
    /// Where a browser build would route its downloads.
    static std::string GetWebGLUrlProxy(std::string_view url) { return std::string(url); }
    static std::string GenRandomString(int len);

    /// The hooks of the protocol's encrypted mode. They change nothing: https protects the connection.
    static void generateAESkeyAndIV() {}
    static std::string RSA_encrypt(std::string_view text) { return std::string(text); }
    static std::string AES_encrypt(std::string_view text, bool MD5 = false);
    static std::string AES_decrypt(std::string_view text);
};

}  // namespace dovrask
