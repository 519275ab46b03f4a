/*
 * Holds the state of the logged account and converts account ids to and from seven-letter codes.
 * Clearing comes in two depths: the user alone, or the user with the session id and keys. A code
 * packs the id and a four-bit checksum into 32 bits, masks them and writes the result in base 26;
 * reading reverses this and accepts only a code that encodes back to the same number.
 */
#include "cloud/cloud_save_user_session.h"

#include "cloud/cloud_save_config.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {
namespace {

// The 28 id bits leave four of 32 for the checksum. Seven letters give 26^7 = 8031810176 values,
// enough for any 32-bit number, while six would not be.
constexpr int kIdBits = 28;
constexpr std::uint32_t kLargestId = (1u << kIdBits) - 1;
constexpr std::uint32_t kCodeMask = 0x5d0f4a93;  // only keeps neighbouring ids from looking alike
constexpr int kCodeLength = 7;
constexpr int kLetters = 26;

// Adds the decimal digits, folding the sum back to at most 15 so that it fits the four bits. For
// 987: 7 + 8 = 15, then 15 + 9 = 24 folds to 9, and 9 ^ 9 gives 0.
std::uint32_t GetAccountIDChecksum(std::uint32_t id) {
    if (id > kLargestId) {
        Log::Error("Account ID too big");
        return 0;
    }
    std::uint32_t sum = 0;
    for (; id > 0; id /= 10) {
        sum += id % 10;
        if (sum > 15) sum -= 15;
    }
    return sum ^ 0b1001;
}

std::uint32_t GetUIDFromAccountID(std::uint32_t id) {
    return (GetAccountIDChecksum(id) << kIdBits | (id & kLargestId)) ^ kCodeMask;
}

}  // namespace

bool CloudSave_UserSession::IsEncryptionEstablished() {
    return !CloudSave_Config::useEncryption ||
           !(publicModulus.empty() || publicExponent.empty() || AES_Key.empty() || AES_IV.empty());
}

void CloudSave_UserSession::clearUser() {
    logged_email = logged_password = logged_player_name = logged_clan_tag = logged_ban_info = add_sku_items =
        add_sku_items_id = "";
    logged_account_id = logged_clan_id = 0;
    newsletter_agree = cloudSaveReceived = false;
    cloudSaves.Clear();
}

// Leaves out the email, the password and the saves, so restoring an account does not log anyone
// in.
CloudSave_UserSession::Account CloudSave_UserSession::KeepAccount() {
    return {.id = logged_account_id,
            .clanId = logged_clan_id,
            .playerName = logged_player_name,
            .clanTag = logged_clan_tag,
            .banInfo = logged_ban_info,
            .skuItems = add_sku_items,
            .skuItemsId = add_sku_items_id,
            .newsletter = newsletter_agree};
}

void CloudSave_UserSession::RestoreAccount(const Account& account) {
    logged_account_id = account.id;
    logged_clan_id = account.clanId;
    logged_player_name = account.playerName;
    logged_clan_tag = account.clanTag;
    logged_ban_info = account.banInfo;
    add_sku_items = account.skuItems;
    add_sku_items_id = account.skuItemsId;
    newsletter_agree = account.newsletter;
}

void CloudSave_UserSession::clearUserAndSession() {
    clearUser();
    session_id = publicModulus = publicExponent = AES_Key = AES_IV = "";
}

std::string CloudSave_UserSession::GetStringUIDFromAccountID(std::uint32_t id) {
    std::string code(kCodeLength, 'A');
    std::uint32_t number = GetUIDFromAccountID(id);
    // Fills from the right; places not reached keep their 'A', which counts as zero.
    for (auto letter = code.rbegin(); number > 0; ++letter, number /= kLetters) {
        *letter = static_cast<char>('A' + number % kLetters);
    }
    return code;
}

std::optional<std::uint32_t> CloudSave_UserSession::GetAccountIDFromStringUID(std::string_view code) {
    if (code.size() != kCodeLength) return std::nullopt;
    // Needs 64 bits, as seven letters can exceed the 32-bit range.
    std::uint64_t number = 0;
    for (const char letter : ToUpper(code)) {
        if (letter < 'A' || letter > 'Z') return std::nullopt;
        number = number * kLetters + (letter - 'A');
    }
    const std::uint32_t id = (number ^ kCodeMask) & kLargestId;
    // Encoding the id again catches a wrong checksum as well as a number above 32 bits, which can
    // never match.
    if (GetUIDFromAccountID(id) != number) return std::nullopt;
    return id;
}

}  // namespace dovrask
