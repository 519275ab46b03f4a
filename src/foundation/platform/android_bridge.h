#pragma once

#include <optional>
#include <string_view>

namespace dovrask {

/// What the game asks of an Android device. An ask that fails gives none. As it stands it is any other machine.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual std::optional<bool> HasSystemFeature(std::string_view) { return false; }
    /// A field of the current resource configuration.
    virtual std::optional<int> ConfigurationField(std::string_view) { return 0; }
    virtual std::optional<int> SdkLevel() { return std::nullopt; }
    virtual std::string_view PackageIdentifier() { return ""; }
};

}  // namespace dovrask
