#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Looked up by a view of a name, without making a string of it.
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::vector<std::pair<std::string, std::string>> fields;
    // Where each name is in `fields`: a form of many fields costs no more to read than to receive.
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> positions;
};

/// "%XX" for each byte but letters, digits and "-._~".
std::string UrlEncoded(std::string_view text);

}  // namespace dovrask::server
