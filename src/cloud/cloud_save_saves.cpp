#include "cloud/cloud_save_saves.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {

void CloudSave_Saves::AddSave(std::string_view name, std::string_view text, SaveProperties properties) {
    CloudSave_Save added{std::string(name), std::string(text), std::move(properties)};
    CloudSave_Save* existing = Find(name);
    (existing ? *existing : saves.emplace_back()) = std::move(added);
}

void CloudSave_Saves::Copy(const CloudSave_Saves& from) {
    saves.clear();
    saves.insert(saves.end(), from.saves.begin(), from.saves.end());
}

const CloudSave_Save* CloudSave_Saves::Find(std::string_view name) const {
    const auto found =
        std::ranges::find_if(saves, [&](const auto& save) { return EqualsIgnoringCase(save.name, name); });
    return found == saves.end() ? nullptr : &*found;
}

CloudSave_Save* CloudSave_Saves::Find(std::string_view name) {
    return const_cast<CloudSave_Save*>(std::as_const(*this).Find(name));
}

std::string CloudSave_Saves::GetSave(std::string_view name) const {
    const CloudSave_Save* found = Find(name);
    return found ? found->save : "";
}

SaveProperties CloudSave_Saves::GetSaveProperties(std::string_view name) const {
    const CloudSave_Save* found = Find(name);
    return found ? found->properties : SaveProperties{};
}

const CloudSave_Save& CloudSave_Saves::At(int idx, std::string_view caller) const {
    static const CloudSave_Save none;
    if (idx >= 0 && idx < GetSavesCount()) return saves[idx];
    Log::Error("CloudSave_Saves.{} - index {} outside size {}", caller, idx, saves.size());
    return none;
}

}  // namespace dovrask
