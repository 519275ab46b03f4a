#pragma once

#include "cloud/cloud_save_saves.h"
#include "cloud/cloud_save_server_coroutine.h"

namespace dovrask {

using CoroutineType = CloudSave_ServerCoroutine::CoroutineType;

/// Logs in or registers, and learns in the same reply what the server holds for the account. It never writes the
/// address and the credential into the login state: its caller does, on success.
class CloudSave_ServerCoroutine_Login final : public CloudSave_Request<CoroutineType::Login> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_Login>& type);

    void InitParams(bool registering, std::string_view mail, std::string_view credential, bool signUp,
                    const CloudSave_Saves& localSaves);
    bool GetResult() const override { return loginResult; }
    bool GetLoadSaveResult() const { return loadSaveResult; }
    const CloudSave_Saves& GetLoadedSaves() const;

    /// The next form is the run's first.
    static inline bool firstLogin = true;

    /// Takes into the login state what the tags around the saves tell of the account; a tag that is missing or
    /// cannot be read leaves its field as it was.
    static void ReadAccountTags(std::string_view outside);

private:
    void Reset() override;
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<LOGIN_OK>"; }
    void ReadReply(const std::string& reply, const std::string& outside) override;

    bool register_ = false;
    std::string email, password;
    bool newsletter = false;
    CloudSave_Saves localSavesToCompare;
    bool loginResult = false;
    bool loadSaveResult = false;
    CloudSave_Saves loadedSaves;
};

/// Downloads the account's saves.
class CloudSave_ServerCoroutine_LoadGameSave final : public CloudSave_Request<CoroutineType::LoadGameSave> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_LoadGameSave>& type);

    bool GetResult() const override { return loadSaveResult; }
    const CloudSave_Saves& GetResultLoadedSaves() const;

    /// Reads the saves of a reply. A save sent without its text is taken from `local` when its checksum matches;
    /// a save whose checksum fails is left out. True for "<NO_SAVE>" or at least one save.
    static bool ParseSavesFromServer(std::string_view reply, const CloudSave_Saves* local, CloudSave_Saves& result);

private:
    void Reset() override;
    std::optional<HttpFields> Form() const override;
    // No marker: the saves themselves are the success.
    std::string_view SuccessMarker() const override { return ""; }
    void ReadReply(const std::string& reply, const std::string& outside) override;

    bool loadSaveResult = false;
    CloudSave_Saves loadedSaves;
};

/// Uploads a set of saves, with texts only where they differ from the cloud copy known in this run.
class CloudSave_ServerCoroutine_StoreGameSave final : public CloudSave_Request<CoroutineType::StoreGameSave> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_StoreGameSave>& type);

    void InitParams(const CloudSave_Saves& saves) { storeSaves.Copy(saves); }
    bool GetResult() const override { return storeGameResult; }
    const CloudSave_Saves& GetStoringSaves() const { return storeSaves; }
    CloudSave_Saves storeSaves;

private:
    void Reset() override { storeGameResult = false; }
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<SAVE_OK>"; }
    void ReadReply(const std::string&, const std::string&) override { storeGameResult = true; }

    bool storeGameResult = false;
};

/// The requests that only say yes or no.
template <CoroutineType Type>
class CloudSave_FlagRequest : public CloudSave_Request<Type> {
public:
    bool GetResult() const override { return result; }

private:
    void Reset() override { result = false; }
    void ReadReply(const std::string&, const std::string&) override { result = true; }

    bool result = false;
};

/// Both passwords as credentials.
class CloudSave_ServerCoroutine_ChangePassword final : public CloudSave_FlagRequest<CoroutineType::ChangePassword> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_ChangePassword>& type);
    void InitParams(std::string_view oldCredential, std::string_view newCredential);

private:
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<CHANGE_OK>"; }

    std::string oldPassword, newPassword;
};

/// Asks the server to mail a new password, in the player's language. Needs no login.
class CloudSave_ServerCoroutine_SendResetPassword final
    : public CloudSave_FlagRequest<CoroutineType::SendResetPassword> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_SendResetPassword>& type);
    void InitParams(std::string_view mail) { email = mail; }

private:
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<SEND_RESETPASSWORD_OK>"; }

    std::string email;
};

class CloudSave_ServerCoroutine_SetNewsletter final : public CloudSave_FlagRequest<CoroutineType::SetNewsletter> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_SetNewsletter>& type);
    void InitParams(bool on) { signed_ = on; }

private:
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<OK>"; }

    bool signed_ = false;
};

/// With the credential of the password typed on its screen, not the one logged in with.
class CloudSave_ServerCoroutine_DeleteAccount final : public CloudSave_FlagRequest<CoroutineType::DeleteAccount> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_DeleteAccount>& type);
    void InitParams(std::string_view credential) { password = credential; }

private:
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<OK>"; }

    std::string password;
};

/// Gives the product that a promotion code grants.
class CloudSave_ServerCoroutine_RedeemCode final : public CloudSave_Request<CoroutineType::RedeemCode> {
public:
    static void Describe(TypeBuilder<CloudSave_ServerCoroutine_RedeemCode>& type);
    void InitParams(std::string_view promotionCode) { code = promotionCode; }
    bool GetResult() const override { return result; }
    const std::string& GetResultSku() const { return resultSku; }

private:
    void Reset() override;
    std::optional<HttpFields> Form() const override;
    std::string_view SuccessMarker() const override { return "<OK>"; }
    void ReadReply(const std::string& reply, const std::string& outside) override;

    std::string code;
    bool result = false;
    std::string resultSku;
};

}  // namespace dovrask
