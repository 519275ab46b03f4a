/*
 * Builds the form that each account request sends and turns the replies into saves, session values
 * or a redeemed item. A `Form` gives no value when something it checks for is missing, such as a
 * login or an email. Logging in and loading share `ParseSavesFromServer`, which checks every save
 * against its checksum before accepting it. `CloudSave_UserSession` is the shared state: the login
 * reply writes account details there, and later requests consult it for the login state, the email
 * and the cloud's known saves.
 */
#include "cloud/cloud_save_requests.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_game_interface.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

template <class T>
void DescribeRequest(TypeBuilder<T>& type) {
    // The word `template` is required because `type` depends on T; without it the compiler would
    // read the `<` as a comparison.
    type.template Extends<CloudSave_ServerCoroutine>();
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

// A false result is only logged, and the caller still gets a reference to the request's own set.
// Test the result flag first, because an empty set can also be a valid answer, and don't keep the
// reference longer than the request.
const CloudSave_Saves& Checked(bool result, const CloudSave_Saves& saves) {
    if (!result) Log::Error("CloudSave: result is false");
    return saves;
}

/// The block at the start of `text`, which begins after "<##SAVE_"; `text` goes on after its end.
struct Block {
    std::string name, checksum;
    SaveProperties properties;
    // A view into the reply, not a copy, so it must be used while the reply's text is alive.
    std::string_view data;
};
// With "slot=ab lvl=3>XYZ" before the closing mark, the name is "slot", the checksum "ab", the one
// property lvl=3 and the data "XYZ". `text` moves forward only on success; an incomplete block
// leaves it where it was. Spaces separate header items and the first '>' ends the header, so
// neither can occur inside a property.
std::optional<Block> TakeBlock(std::string_view& text) {
    const size_t nameEnd = text.find('=');
    if (nameEnd == text.npos) return std::nullopt;
    const size_t headerEnd = text.find('>', nameEnd);
    if (headerEnd == text.npos) return std::nullopt;
    const size_t dataEnd = text.find(CloudSave_Utils::kSaveClosing, headerEnd);
    if (dataEnd == text.npos) return std::nullopt;

    Block block{.name = std::string(text.substr(0, nameEnd))};
    const std::vector<std::string_view> header = Split(text.substr(nameEnd + 1, headerEnd - nameEnd - 1), ' ');
    block.checksum = header.front();
    for (size_t i = 1; i < header.size(); ++i) {
        const size_t equals = header[i].find('=');
        // An item without '=' is skipped rather than failing the block. The split is at the first
        // '=', so a value may itself contain one.
        if (equals == header[i].npos) continue;
        block.properties.emplace_back(header[i].substr(0, equals), header[i].substr(equals + 1));
    }
    block.data = text.substr(headerEnd + 1, dataEnd - headerEnd - 1);
    text.remove_prefix(dataEnd + CloudSave_Utils::kSaveClosing.size());
    return block;
}

}  // namespace

// Login ------------------------------------------------------------------------------------------------------------

void CloudSave_ServerCoroutine_Login::Describe(TypeBuilder<CloudSave_ServerCoroutine_Login>& type) {
    DescribeRequest(type);
}

void CloudSave_ServerCoroutine_Login::InitParams(bool registering, std::string_view mail, std::string_view credential,
                                                 bool signUp, const CloudSave_Saves& localSaves) {
    register_ = registering;
    email = mail;
    password = credential;
    newsletter = signUp;
    // This set is used twice: `Form` sends its checksums, and `ReadReply` takes texts from it for
    // blocks that arrive without data. Both must see the same saves, or the checksum test fails.
    localSavesToCompare.Copy(localSaves);
}

const CloudSave_Saves& CloudSave_ServerCoroutine_Login::GetLoadedSaves() const {
    return Checked(loadSaveResult, loadedSaves);
}

// Clears only the answer. The values from `InitParams` stay, so the request still knows what to
// send.
void CloudSave_ServerCoroutine_Login::Reset() {
    loginResult = loadSaveResult = false;
    loadedSaves.Clear();
}

std::optional<HttpFields> CloudSave_ServerCoroutine_Login::Form() const {
    if (email.empty() || password.empty()) return std::nullopt;
    HttpFields form = CommonForm(register_ ? "RegisterV2" : "LoginV2");
    form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(email));
    form.emplace_back("Password", password);
    if (register_) form.emplace_back("Newsletter", Flag(newsletter));
    if (!Platform::iOS()) form.emplace_back("DeviceId", Platform::DeviceUniqueIdentifier());
    // Reading the flag also clears it, so building a form uses it up and the next form has no
    // FirstLogin field.
    if (std::exchange(firstLogin, false)) form.emplace_back("FirstLogin", "1");
    // The checksums tell the server which texts are already here, so it can answer with an empty
    // block in place of a full save. A registration sends none.
    if (!register_) {
        for (const CloudSave_Save& save : localSavesToCompare.All()) {
            form.emplace_back("DataMD5_" + save.name, CloudSave_Utils::MD5_encryptWithSalt(save.save));
        }
    }
    return form;
}

void CloudSave_ServerCoroutine_Login::ReadReply(const std::string& reply, const std::string& outside) {
    // Login success and save success are separate: an account can be logged in while
    // `loadSaveResult` is false, and its tags are read in either case.
    loginResult = true;
    loadSaveResult =
        CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(reply, &localSavesToCompare, loadedSaves);
    if (!loadSaveResult) Log::Error("CloudSave: server should reply with save / saveMD5");
    ReadAccountTags(outside);
}

// A missing tag leaves the session's earlier value as it was, so a reply needs to carry only what
// it wants to set. A player name that cannot be decoded is treated the same way.
void CloudSave_ServerCoroutine_Login::ReadAccountTags(std::string_view outside) {
    using Session = CloudSave_UserSession;
    using Utils = CloudSave_Utils;
    if (const auto delay = Utils::GetIntValueOfTag(outside, "<MIN_SAVE_DELAY=")) {
        Session::minimumDelayBetweenSavesInMinutes = *delay;
    }
    if (const auto every = Utils::GetIntValueOfTag(outside, "<EVERY_ENTER_LOGINS=")) {
        Session::everyCloudEnterLoginsToServer = *every > 0;
    }
    if (const auto id = Utils::GetIntValueOfTag(outside, "<ACCOUNT_ID=")) {
        Session::logged_account_id = static_cast<std::uint32_t>(*id);
    }
    if (const auto on = Utils::GetIntValueOfTag(outside, "<NEWSLETTER=")) Session::newsletter_agree = *on != 0;
    if (const auto name = Utils::GetValueOfTag(outside, "<PLAYER_NAME=")) {
        if (const auto decoded = Utils::DecodeBase64(*name)) {
            Session::logged_player_name = *decoded;
        } else {
            Log::Warning("CloudSave: the player's name is no Base64 text, so it stays \"{}\"",
                         Session::logged_player_name);
        }
    }
    if (const auto clan = Utils::GetIntValueOfTag(outside, "<CLAN_ID=")) {
        Session::logged_clan_id = static_cast<std::uint32_t>(*clan);
    }
    if (auto tag = Utils::GetValueOfTag(outside, "<CLAN_TAG=")) Session::logged_clan_tag = std::move(*tag);
    if (auto ban = Utils::GetValueOfTag(outside, "<BAN_INFO=")) Session::logged_ban_info = std::move(*ban);
    // The items and their id are replaced together. When the id is absent it becomes empty, so an
    // id from an earlier reply never stays attached to new items.
    if (auto grants = Utils::GetValueInsideTag(outside, "ADD_SKU_ITEMS")) {
        Session::add_sku_items = std::move(*grants);
        Session::add_sku_items_id = Utils::GetValueOfTag(outside, "<ADD_SKU_ITEMS_ID=").value_or("");
    }
}

// Saves ------------------------------------------------------------------------------------------------------------

void CloudSave_ServerCoroutine_LoadGameSave::Describe(TypeBuilder<CloudSave_ServerCoroutine_LoadGameSave>& type) {
    DescribeRequest(type);
}

const CloudSave_Saves& CloudSave_ServerCoroutine_LoadGameSave::GetResultLoadedSaves() const {
    return Checked(loadSaveResult, loadedSaves);
}

// True means a usable answer: either the server says there is no save, which leaves `result`
// empty, or at least one block passed its check. Blocks that fail are dropped one by one, so true
// does not promise that all of them arrived. `result` is cleared first and therefore must not be
// the same object as `local`. Pass null for `local` when no checksums were sent.
bool CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(std::string_view reply, const CloudSave_Saves* local,
                                                                  CloudSave_Saves& result) {
    result.Clear();
    // The mark is looked for only outside the save data, so the same characters within a block
    // can't be taken for an empty account.
    if (Contains(CloudSave_Utils::OutsideSaveData(reply), "<NO_SAVE>")) return true;
    for (size_t at; (at = reply.find(CloudSave_Utils::kSaveOpening)) != reply.npos;) {
        reply.remove_prefix(at + CloudSave_Utils::kSaveOpening.size());
        std::optional<Block> block = TakeBlock(reply);
        // Without a complete header and closing mark there is no sure place to resume, so parsing
        // stops and keeps the saves accepted so far.
        if (!block) break;
        std::string text;
        if (block->data.empty()) {
            // An empty block stands for a text that the local set already holds. It can be filled
            // only from a local save of that name; otherwise the block is skipped.
            const CloudSave_Save* known = local ? local->Find(block->name) : nullptr;
            if (!known) continue;
            if (CloudSave_Utils::MD5_encryptWithSalt(known->save) != block->checksum) {
                Log::Error("CloudSave: ParseSavesFromServer - Invalid md5 of local save");
                continue;
            }
            text = known->save;
        } else {
            text = CloudSave_Utils::AES_decrypt(block->data);
            // The checksum covers the decrypted text, so this catches damaged data as well as a
            // failed decryption before the save can be accepted.
            if (CloudSave_Utils::MD5_encryptWithSalt(text) != block->checksum) {
                Log::Error("CloudSave: ParseSavesFromServer - Invalid md5 of loaded save");
                continue;
            }
        }
        result.AddSave(block->name, text, std::move(block->properties));
    }
    return result.GetSavesCount() > 0;
}

void CloudSave_ServerCoroutine_LoadGameSave::Reset() {
    loadSaveResult = false;
    loadedSaves.Clear();
}

std::optional<HttpFields> CloudSave_ServerCoroutine_LoadGameSave::Form() const {
    if (!CloudSave_UserSession::IsLoggedIn()) return std::nullopt;
    return LoggedForm("LoadGameSaveV2");
}

void CloudSave_ServerCoroutine_LoadGameSave::ReadReply(const std::string& reply, const std::string& outside) {
    // No checksums were sent with this request, so there is no local set to fill empty blocks
    // from. An account without saves counts as success and shows no message.
    loadSaveResult = ParseSavesFromServer(reply, nullptr, loadedSaves);
    if (loadSaveResult) return;
    Log::Info("CloudSave: LoadGameSave got no saves: {}", outside);
    InfoMessage(outside, true);
}

void CloudSave_ServerCoroutine_StoreGameSave::Describe(TypeBuilder<CloudSave_ServerCoroutine_StoreGameSave>& type) {
    DescribeRequest(type);
}

// Every save sends its checksum, but only those that differ from the session's cloud copy send
// their text. If the cloud holds "A" and "B" for slots s1 and s2, and the local texts are "A" and
// "C", the form has DataMD5_s1, DataMD5_s2 and SaveData_s2.
std::optional<HttpFields> CloudSave_ServerCoroutine_StoreGameSave::Form() const {
    if (!CloudSave_UserSession::IsLoggedIn()) return std::nullopt;
    HttpFields form = LoggedForm("StoreGameSaveV2");
    for (const CloudSave_Save& save : storeSaves.All()) {
        const std::string checksum = CloudSave_Utils::MD5_encryptWithSalt(save.save);
        form.emplace_back("DataMD5_" + save.name, checksum);
        const bool changed = save.save != CloudSave_UserSession::cloudSaves.GetSave(save.name);
        std::string logged = fmt::format("SaveData_{} md5={}", save.name, checksum);
        if (changed) {
            const std::string field = "SaveData_" + save.name;
            form.emplace_back(field, CloudSave_Utils::AES_encrypt(save.save));
            logged += fmt::format(" save={} properties:", save.save);
            // Properties are numbered from 0 in their stored order, each as a _name and _value
            // pair, and they travel only alongside a changed text.
            for (size_t i = 0; i < save.properties.size(); ++i) {
                const std::string prefix = fmt::format("{}_prop_{}", field, i);
                form.emplace_back(prefix + "_name", save.properties[i].first);
                form.emplace_back(prefix + "_value", save.properties[i].second);
                logged += fmt::format(" {}_name={} {}_value={}", prefix, save.properties[i].first, prefix,
                                      save.properties[i].second);
            }
        }
        if (CloudSave_Debug::debugLog) Log::Info("CloudSave: {}", logged);
    }
    return form;
}

// Account ----------------------------------------------------------------------------------------------------------

void CloudSave_ServerCoroutine_ChangePassword::Describe(TypeBuilder<CloudSave_ServerCoroutine_ChangePassword>& type) {
    DescribeRequest(type);
}

void CloudSave_ServerCoroutine_ChangePassword::InitParams(std::string_view oldCredential,
                                                          std::string_view newCredential) {
    oldPassword = oldCredential;
    newPassword = newCredential;
}

std::optional<HttpFields> CloudSave_ServerCoroutine_ChangePassword::Form() const {
    // Besides the login, both passwords must be filled in, since the server is given the old one
    // along with the new.
    if (!CloudSave_UserSession::IsLoggedIn() || oldPassword.empty() || newPassword.empty()) return std::nullopt;
    HttpFields form = CommonForm("ChangePassword");
    form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_email));
    form.emplace_back("Password", oldPassword);
    form.emplace_back("NewPassword", newPassword);
    return form;
}

void CloudSave_ServerCoroutine_SendResetPassword::Describe(
    TypeBuilder<CloudSave_ServerCoroutine_SendResetPassword>& type) {
    DescribeRequest(type);
}

std::optional<HttpFields> CloudSave_ServerCoroutine_SendResetPassword::Form() const {
    // Works without a login, so the email comes from the request itself and not from the session.
    if (email.empty()) return std::nullopt;
    HttpFields form = CommonForm("SendResetPassword");
    form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(email));
    const auto* game = CloudSave_GameInterface::instance;
    // Without an adapter the language goes out empty and the request is still made.
    form.emplace_back("lang", game ? game->GetTextsLanguageID() : "");
    return form;
}

void CloudSave_ServerCoroutine_SetNewsletter::Describe(TypeBuilder<CloudSave_ServerCoroutine_SetNewsletter>& type) {
    DescribeRequest(type);
}

std::optional<HttpFields> CloudSave_ServerCoroutine_SetNewsletter::Form() const {
    if (!CloudSave_UserSession::IsLoggedIn()) return std::nullopt;
    HttpFields form = LoggedForm("SetNewsletter");
    // `signed` is a C++ keyword, hence the trailing underscore.
    form.emplace_back("Newsletter", Flag(signed_));
    return form;
}

void CloudSave_ServerCoroutine_DeleteAccount::Describe(TypeBuilder<CloudSave_ServerCoroutine_DeleteAccount>& type) {
    DescribeRequest(type);
}

std::optional<HttpFields> CloudSave_ServerCoroutine_DeleteAccount::Form() const {
    if (!CloudSave_UserSession::IsLoggedIn()) return std::nullopt;
    HttpFields form = CommonForm("DeleteAccount");
    form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_email));
    form.emplace_back("Password", password);
    return form;
}

void CloudSave_ServerCoroutine_RedeemCode::Describe(TypeBuilder<CloudSave_ServerCoroutine_RedeemCode>& type) {
    DescribeRequest(type);
}

// Clears the item along with the flag, so an earlier code's item can't be read as the answer to a
// new one.
void CloudSave_ServerCoroutine_RedeemCode::Reset() {
    result = false;
    resultSku.clear();
}

std::optional<HttpFields> CloudSave_ServerCoroutine_RedeemCode::Form() const {
    if (!CloudSave_UserSession::IsLoggedIn()) return std::nullopt;
    HttpFields form = LoggedForm("RedeemCode");
    form.emplace_back("Code", code);
    return form;
}

void CloudSave_ServerCoroutine_RedeemCode::ReadReply(const std::string&, const std::string& outside) {
    // Reaching this point counts as success even without an SKU tag; `resultSku` is then empty, so
    // callers should be ready for that.
    result = true;
    resultSku = CloudSave_Utils::GetValueOfTag(outside, "<SKU=").value_or("");
}

}  // namespace dovrask
