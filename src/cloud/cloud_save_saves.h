#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

using SaveProperties = std::vector<std::pair<std::string, std::string>>;

struct CloudSave_Save {
    std::string name;
    std::string save;
    SaveProperties properties;
};

/// The named saves that the game and the account server exchange, in order. Names ignore case.
class CloudSave_Saves {
public:
    /// Replaces a save of that name in its place, properties and all.
    void AddSave(std::string_view name, std::string_view text, SaveProperties properties = {});
    void Clear() { saves.clear(); }
    /// Replaces this set by a copy of `from`; the two share nothing afterwards.
    void Copy(const CloudSave_Saves& from);

    const std::vector<CloudSave_Save>& All() const { return saves; }
    int GetSavesCount() const { return static_cast<int>(saves.size()); }
    bool HaveSave(std::string_view name) const { return Find(name); }
    const CloudSave_Save* Find(std::string_view name) const;
    CloudSave_Save* Find(std::string_view name);

    /// All are empty for a save that is not there; a wrong index is also logged.
    std::string GetSave(std::string_view name) const;
    SaveProperties GetSaveProperties(std::string_view name) const;
    std::string GetSaveName(int idx) const { return At(idx, "GetSaveName").name; }
    std::string GetSave(int idx) const { return At(idx, "GetSaveData").save; }
    SaveProperties GetSaveProperties(int idx) const { return At(idx, "GetSavePropertis").properties; }

private:
    const CloudSave_Save& At(int idx, std::string_view caller) const;

    std::vector<CloudSave_Save> saves;
};

}  // namespace dovrask
