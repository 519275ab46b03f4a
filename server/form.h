#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dovrask::server {

/// The fields of a URL-encoded form, in the order sent. Each name is there once.
class Form {
public:
    /// None for a body that is not such a form: a bad escape, a field without "=", a name sent twice.
    static std::optional<Form> Parse(std::string_view body);

    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

/// "%XX" for each byte but letters, digits and "-._~".
std::string UrlEncoded(std::string_view text);

}  // namespace dovrask::server
