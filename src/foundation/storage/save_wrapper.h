#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// The door through which careers and campaigns are stored. Usually it leads straight to the preference store. Builds
/// whose store syncs a single value gather everything in one JSON document, which this component writes a few seconds
/// after a change.
class SaveWrapper final : public Component {
public:
    static bool IsUseWrapper();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static std::vector<std::string> Keys();

    /// Makes the changes so far durable.
    static void Save();
    /// The same beside the main thread, before a change of scene: the next scene begins once they are durable.
    static void SaveBehind();
    /// Reads the stored document again, forgetting the changes that were not saved.
    static void Reload();
    /// As when the program starts: nothing read yet.
    static void Forget();

    /// Keeps a text that could not be read under a second key, where nothing overwrites it.
    static void SetAside(std::string_view key);
    /// The second keys of what was set aside since the last call, for the player to be told.
    static std::vector<std::string> TakeSetAside();

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDisabled() override;
};

}  // namespace dovrask
