#pragma once

// What the account's screens share: the controller and the game they speak to, their fields, and the rules for
// passwords.

#include <initializer_list>
#include <string>
#include <string_view>

#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_game_interface.h"
#include "cloud/cloud_save_screen.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/scene/type_builder.h"
#include "ui/controls/input_text.h"

namespace dovrask::screens {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;
using Compare = CloudSave_GameInterface::CompareSaveResult;

/// Stands in a password field for a credential that is known already; it is never sent or tested.
inline constexpr std::string_view kPasswordPlaceholder = "••••••••";
inline constexpr float kConfirmSeconds = 5;

inline CloudSave_Controller& Controller() {
    return CloudSave_Controller::Instance();
}

inline CloudSave_GameInterface* Game() {
    return CloudSave_GameInterface::instance;
}

inline std::string FieldText(const Ref<MUI_InputText>& field) {
    return field ? field->GetText() : "";
}

inline void SetField(const Ref<MUI_InputText>& field, std::string_view text) {
    if (field) field->SetText(text);
}

/// The too-short warning names the least length.
inline void WarnTooShort(CloudSave_Screen& screen) {
    screen.InfoMessage("tCloudPasswordTooShortMessage", true);
    const CloudSave_InfoMessage* line = screen.GetInfoMessage();
    if (!line) return;
    const std::string least = std::to_string(CloudSave_Config::minPasswordLength);
    screen.SetInfoMessageText(Replace(Replace(line->GetText(), "%d", least), "{0}", least), true);
}

inline bool TooShort(std::string_view typed) {
    return CharacterCount(typed) < CloudSave_Config::minPasswordLength;
}

inline void ShowPasswords(bool on, std::initializer_list<const Ref<CloudSave_Checkbox>*> switches,
                          std::initializer_list<const Ref<MUI_InputText>*> fields) {
    for (const auto* toggle : switches) {
        if (*toggle) (*toggle)->SetChecked(on);
    }
    for (const auto* field : fields) {
        if (!*field) continue;
        (*field)->passwordInput = !on;
        (*field)->UpdateText();
    }
}

template <class Screen>
void DescribeScreen(TypeBuilder<Screen>& type) {
    type.template Extends<CloudSave_Screen>();
}

}  // namespace dovrask::screens
