/*
 * Checks the saves that a form carries and writes stored saves back out as the game's tagged text.
 * ReadUpload takes its list from ReadChecksums, then finds each save's text and numbered
 * properties under field names built from the save's name, and stops at the first fault. The
 * checks on names, keys and values keep out the characters that Envelope uses as separators.
 * CampaignProperties reads the header of a campaign text into the same kind of key and value
 * pairs. Nothing is kept between calls.
 */
#include "saves.h"

#include <algorithm>
#include <unordered_set>

#include "codec.h"

namespace dovrask::server {
namespace {

constexpr std::string_view kChecksumPrefix = "DataMD5_", kTextPrefix = "SaveData_", kPropertyMark = "_prop_";
constexpr size_t kLongestName = 64, kMostProperties = 64, kLongestProperty = 4096;
// A campaign of the most missions that the editor makes is a few hundred KiB; every player who opens it downloads it.
constexpr size_t kLargestCampaign = 2 << 20;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

}  // namespace

// The mark is kept out because field names are built from save names: a save "a_prop_0_name" would
// have its text in "SaveData_a_prop_0_name", which is also the first property key of a save "a".
bool IsSaveName(std::string_view name) {
    return !name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, IsNameCharacter) &&
           name.find(kPropertyMark) == name.npos;
}

bool IsPropertyKey(std::string_view key) {
    return !key.empty() && key.size() <= kLongestName && std::ranges::all_of(key, IsNameCharacter);
}

// An empty value passes. Without the cast, bytes of UTF-8 text from 0x80 up would be negative
// where char is signed, and so count as control characters.
bool IsPropertyValue(std::string_view value) {
    return value.size() <= kLongestProperty && std::ranges::none_of(value, [](char c) {
               return c == '>' || c == '<' || static_cast<unsigned char>(c) <= ' ';
           });
}

std::vector<std::pair<std::string, std::string>> ReadChecksums(const Form& form) {
    std::vector<std::pair<std::string, std::string>> checksums;
    for (const auto& [field, value] : form.Fields()) {
        if (field.starts_with(kChecksumPrefix)) checksums.emplace_back(field.substr(kChecksumPrefix.size()), value);
    }
    return checksums;
}

std::variant<std::vector<UploadedSave>, Refusal> ReadUpload(const Form& form, std::string_view salt) {
    const Refusal bad{"tCloudErrorBadRequest", ""};
    std::vector<UploadedSave> saves;
    std::unordered_set<std::string> names, used;
    for (auto& [name, checksum] : ReadChecksums(form)) {
        const std::string field = std::string(kChecksumPrefix) + name;
        // Two names that fold to the same key count as a duplicate, since the store keys saves by
        // the folded name and the second would replace the first.
        if (!IsSaveName(name) || !IsMd5Hex(checksum) || !names.insert(Folded(name)).second)
            return Refusal{bad.key, field};
        used.insert(field);
        UploadedSave& save = saves.emplace_back(UploadedSave{name, checksum, std::nullopt, {}});

        const std::string textField = std::string(kTextPrefix) + name;
        const std::string* text = form.Find(textField);
        // A checksum alone is valid and leaves `text` unset. Properties sent with it never enter
        // `used`, so the last loop refuses them.
        if (!text) continue;
        used.insert(textField);
        if (Folded(name).starts_with("custom_") && text->size() > kLargestCampaign)
            return Refusal{"tCloudErrorTooLarge", name};
        if (SaveChecksum(*text, salt) != checksum) return Refusal{"tCloudErrorChecksum", name};
        // Envelope writes the text raw, so a closing tag inside it would end the save's block
        // early.
        if (text->find("</##SAVE>") != std::string::npos) return Refusal{bad.key, textField};
        save.text = *text;

        // Properties count up from 0 and end at the first index with neither field. After 0 and 2
        // without 1, the loop stops at 1 and field 2 is refused below as unused. Indexes 0 to 63
        // are taken; a property 64 refuses the upload.
        for (size_t i = 0;; ++i) {
            const std::string prefix = textField + std::string(kPropertyMark) + std::to_string(i);
            const std::string *key = form.Find(prefix + "_name"), *value = form.Find(prefix + "_value");
            if (!key && !value) break;
            if (!key || !value || !IsPropertyKey(*key) || !IsPropertyValue(*value) || i >= kMostProperties)
                return Refusal{bad.key, prefix};
            used.insert(prefix + "_name");
            used.insert(prefix + "_value");
            save.properties.emplace_back(*key, *value);
        }
    }
    // A text or property of no listed save would be lost without a word.
    for (const auto& [field, value] : form.Fields()) {
        if ((field.starts_with(kTextPrefix) || field.starts_with(kChecksumPrefix)) && !used.contains(field))
            return Refusal{bad.key, field};
    }
    return saves;
}

std::string Envelope(const std::vector<Save>& saves, std::string_view salt,
                     const std::function<bool(const Save&, const std::string& checksum)>& known) {
    if (saves.empty()) return "<NO_SAVE>";
    std::string envelope;
    for (const Save& save : saves) {
        const std::string checksum = SaveChecksum(save.text, salt);
        envelope.append("<##SAVE_").append(save.name).append("=").append(checksum);
        for (const auto& [key, value] : save.properties) envelope.append(" ").append(key).append("=").append(value);
        envelope += ">";
        // The checksum and properties go out either way; an empty `known` sends each text in full.
        if (!known || !known(save, checksum)) envelope += save.text;
        envelope += "</##SAVE>";
    }
    return envelope;
}

// Six fields must each end in a bar. "x|3|Title|1|2|10|" gives nation 3, active 1,
// author_difficulty 2 and missions 10; the first field is skipped. The title goes in Base64, as a
// raw one could hold spaces or angle brackets, which no property value may.
Properties CampaignProperties(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0; fields.size() < 6;) {
        const size_t end = text.find('|', start);
        if (end == text.npos) return {};
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto nation = ParseInteger(fields[1]), active = ParseInteger(fields[3]), difficulty = ParseInteger(fields[4]),
               missions = ParseInteger(fields[5]);
    if (!nation || !active || !difficulty || !missions) return {};
    return {{"active", *active ? "1" : "0"},
            {"title", ToBase64(fields[2])},
            {"author_difficulty", std::to_string(*difficulty)},
            {"missions", std::to_string(*missions)},
            {"nation", std::to_string(*nation)}};
}

}  // namespace dovrask::server
