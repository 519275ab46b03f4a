#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "campaigns/custom_campaign_data.h"
#include "editor/editor_controller.h"
#include "engine/core/strings.h"
#include "foundation/language/trl.h"
#include "foundation/nation.h"
#include "ui/text/set_text.h"

/// What the editor's windows share: the controller they speak to, the names they show and the rule for names.
namespace dovrask::editing {

using Difficulty = CustomCampaignData::eDifficulty;
using Result = EditorController::MessageBoxResult;
using Asks = EditorController::MessageBoxButtons;

inline constexpr std::string_view kNationKeys[] = {"tEditorNation_US", "tEditorNation_EN", "tEditorNation_Russia",
                                                   "tEditorNation_Germany", "tEditorNation_JAP"};
inline constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
inline constexpr float kCommitAfter = 2;

inline EditorController& Editor() {
    return *EditorController::Instance();
}

inline std::string NationName(eNation nation) {
    const int index = ToInt(nation);
    return index >= 0 && index < std::ssize(kNationKeys) ? Replace(Trl::Get(kNationKeys[index]), "\n", " ") : "";
}

/// Names go into the campaign's text, whose separators they must not hold.
inline std::string WithoutSeparators(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == ';' || c == '|' || c == '#'; }, ' ');
    return text;
}

inline void SetTitle(TextMesh* title, std::string_view key, const CustomMissionTranslatedText& name) {
    if (title) SetText(title, Trl::GetFormat(key, name.GetEditorText()));
}

}  // namespace dovrask::editing
