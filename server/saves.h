#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "form.h"
#include "store.h"

namespace dovrask::server {

/// One save of an upload. Without a text, the one stored stays as it is.
struct UploadedSave {
    std::string name;
    std::string checksum;
    std::optional<std::string> text;
    Properties properties;
};

/// Why an upload is refused: an error key and the field at fault.
struct Refusal {
    std::string key;
    std::string detail;
};

/// The saves of an upload form, in the order of their checksum fields, or why it cannot be taken.
std::variant<std::vector<UploadedSave>, Refusal> ReadUpload(const Form& form, std::string_view salt);
/// The checksum fields of a login form, by name as sent.
std::vector<std::pair<std::string, std::string>> ReadChecksums(const Form& form);

bool IsSaveName(std::string_view name);
bool IsPropertyKey(std::string_view key);
bool IsPropertyValue(std::string_view value);

/// The saves as the game reads them: "<NO_SAVE>" for none, else one block each. A save whose name `known` gives
/// goes without its text.
std::string Envelope(const std::vector<Save>& saves, std::string_view salt,
                     const std::function<bool(const Save&, const std::string& checksum)>& known = {});

/// What the community lists a campaign text by: active, title, author_difficulty, missions, nation. Empty for a text
/// that is not a campaign.
Properties CampaignProperties(std::string_view text);

}  // namespace dovrask::server
