#pragma once

#include <cstdint>
#include <optional>

#include "cloud/cloud_save_saves.h"

namespace dovrask {

/// Who is logged in during this run, and what the server has told us about them.
class CloudSave_UserSession {
public:
    static bool IsLoggedIn() { return !logged_email.empty() && !logged_password.empty(); }
    static bool IsEncryptionEstablished();
    static void clearUser();

    /// What a login reply tells of the account, kept across a screen that clears the user.
    struct Account {
        std::uint32_t id = 0, clanId = 0;
        std::string playerName, clanTag, banInfo, skuItems, skuItemsId;
        bool newsletter = false;
    };
    static Account KeepAccount();
    static void RestoreAccount(const Account& account);
    static void clearUserAndSession();

    /// The seven letters by which a player names their account to support, with a check against slips.
    static std::string GetStringUIDFromAccountID(std::uint32_t id);
    static std::optional<std::uint32_t> GetAccountIDFromStringUID(std::string_view code);

    static inline std::string logged_email;
    static inline std::string logged_password;  // the credential, never the password as typed
    static inline std::uint32_t logged_account_id = 0;
    static inline std::string logged_player_name;
    static inline std::uint32_t logged_clan_id = 0;
    static inline std::string logged_clan_tag;
    static inline std::string logged_ban_info;
    static inline bool newsletter_agree = false;
    static inline std::string add_sku_items;
    static inline std::string add_sku_items_id;  // the server's name for that batch, for its reset
    static inline bool cloudSaveReceived = false;
    static inline CloudSave_Saves cloudSaves;

    static inline int minimumDelayBetweenSavesInMinutes = 1;
    static inline bool everyCloudEnterLoginsToServer = false;

    static inline std::string session_id;
    static inline std::string publicModulus;
    static inline std::string publicExponent;
    static inline std::string AES_Key;
    static inline std::string AES_IV;
};

}  // namespace dovrask
