#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

/// One language that a configuration lists.
struct LocalizationInfo {
    std::string fileName;
    std::string languageCode;
    std::string version;
    std::string name;
    std::string changeLanguageQuestion;
};

/// The `key=value` lines of a configuration, in order. Keys ignore case and may repeat; the first one counts.
class ConfigValues {
public:
    /// The developer's lines come before all others, the last of them first.
    static ConfigValues Parse(std::string_view text, std::string_view developerText = "");

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key) const;
    std::vector<std::string> GetAll(std::string_view key) const;
    /// Every line whose key begins so, ignoring case, in order.
    std::vector<std::pair<std::string, std::string>> StartingWith(std::string_view prefix) const;

    std::vector<LocalizationInfo> Languages() const;
    /// "0" for a language that is not listed.
    std::string LanguageVersion(std::string_view code) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs;
};

/// Numbers that order versions of up to four parts, such as "2.5".
int GetVersionNumber(std::string_view version);
short GetVersionNumberShort(std::string_view version);

}  // namespace dovrask
