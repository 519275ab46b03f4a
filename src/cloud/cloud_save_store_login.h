#pragma once

#include "engine/platform/preferences.h"

namespace dovrask {

/// The account's keys on the device. They bypass the saves, so that a cloud copy never carries a login.
class CloudSave_StoreLogin : public Preferences {
public:
    static constexpr std::string_view prefsKeyEmail = "CloudSave_email";
    static constexpr std::string_view prefsKeyPassword = "CloudSave_password";
    static constexpr std::string_view prefsKeyFirstTime = "CloudSave_FirstTime";
    static constexpr std::string_view prefsKeyNoAutologinNextTime = "CloudSave_noAutoLoginNextTime";
    static constexpr std::string_view prefsKeyInfoScreenCount = "CloudInfoScreenCount";

    /// A password that an older version stored as typed is replaced by its credential when it is first read.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void Save() { Flush(); }
};

}  // namespace dovrask
