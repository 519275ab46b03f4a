/*
 * Reads the stored login keys and turns a password still kept as typed into its MD5 credential on
 * the way.
 */
#include "cloud/cloud_save_store_login.h"

#include "cloud/cloud_save_utils.h"

namespace dovrask {
namespace {

bool IsCredential(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == text.npos;
}

}  // namespace

std::string CloudSave_StoreLogin::GetString(std::string_view key, std::string_view fallback) {
    if (key == prefsKeyPassword) {
        // An empty value is left alone, since its digest would look like a stored password.
        if (const std::string stored = Preferences::GetString(key); !stored.empty() && !IsCredential(stored)) {
            SetString(key, CloudSave_Utils::MD5_encrypt(stored));
            Save();
        }
    }
    return Preferences::GetString(key, fallback);
}

}  // namespace dovrask
