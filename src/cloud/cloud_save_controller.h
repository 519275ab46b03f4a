#pragma once

#include <optional>

#include "cloud/cloud_save_game_interface.h"
#include "cloud/cloud_save_screens.h"
#include "cloud/cloud_save_server_coroutine.h"
#include "engine/platform/clock.h"
#include "engine/scene/ref.h"

namespace dovrask {

class CloudSave_ServerCoroutine_Login;
class CloudSave_ServerCoroutine_StoreGameSave;

/// The account layer's one long-lived object: it logs in in the background at start-up, keeps the cloud copy of the
/// saves up to date after scene loads within the server's throttle, gives up on a request that takes too long, and
/// settles a cloud copy against the local saves. Its progress shows in the main menu's status line.
class CloudSave_Controller final : public Component, public CloudSave_CoroutineCallback {
public:
    static void Describe(TypeBuilder<CloudSave_Controller>& type);

    static constexpr std::string_view prefsKeyEmail = "CloudSave_email";
    static constexpr std::string_view prefsKeyPassword = "CloudSave_password";
    static constexpr std::string_view prefsKeyNoAutologinNextTime = "CloudSave_noAutoLoginNextTime";
    static constexpr std::string_view prefsKeyFirstTime = "CloudSave_FirstTime";

    /// Made on first use.
    static CloudSave_Controller& Instance();
    static CloudSave_Controller* Existing() { return instance; }

    // What the rest of the game calls; each does nothing while there is no controller.
    static void ResetLastSendTime();
    static void TrySendChangedLocalSave();
    static void TrySendDeletedSave();
    static bool IsLoggingIn() { return instance && instance->backgroundLoginCoroutine; }

    /// Whether a start-up would show account screens rather than the main menu.
    static bool WillOpenCloudStorageScene();

    /// The first-entry part of choosing what to show, for a player who comes to the account scene at start-up.
    /// Gives true when the main menu follows at once (a background login may then be under way).
    bool FirstEntryGoesToMenu();
    /// Chooses the screen to show, or goes back to the main menu.
    void StartFirstScreen();

    void SetLastStoreTime();
    void ShowScreen(CloudSave_Screen* screen);
    void ShowLoginScreen(bool autoLogin, bool manualFirstLogin);
    void ShowMessageScreen(std::string_view text, bool okcancel, bool warning, CloudSave_Screen* backToScreen,
                           std::function<void(bool)> resultCallback);
    void On_MessageScreen_Closed(CloudSave_Screen* backToScreen, const std::function<void(bool)>& resultCallback,
                                 bool result);
    void ShowTermsOfUseScreen(std::string_view email, std::string_view credential, bool newsletter);
    void OnReceivedCloudSave(const CloudSave_Screen* onScreen, const CloudSave_Saves& cloudSaves,
                             bool compareAndImport);
    void OnSendSaveToCloud(const CloudSave_Screen* onScreen, const CloudSave_Saves& localSaves);
    void ShowConflictMessage();

    // Where the screens' buttons lead.
    void On_CloudInfo_Yes() { ShowScreen(loginScreen.Get()); }
    void On_CloudInfo_No();
    void On_LoginScreen_Back();
    void On_LoginScreen_ShowInfo() { ShowScreen(cloudInfoScreenLogin.Get()); }
    void On_LoginScreen_FailedAutoLogin();
    void OnSelectScreen_ShowLogin(bool showRegister);
    void On_LoginScreen_LoggedIn();
    void On_LoginScreen_ResetPassword();
    void On_MenuScreen_Back() { BackToMenu(); }
    void On_MenuScreen_Settings() { ShowScreen(settingsScreen.Get()); }
    void On_MenuScreen_SetPassword() { ShowScreen(changePasswordScreen.Get()); }
    void On_MenuScreen_Logout();
    void On_ResetPasswordScreen_Back(bool backToSettings);
    void On_SettingsScreen_Back() { ShowScreen(menuScreen.Get()); }
    void On_SettingsScreen_ResetPassword();
    void On_SettingsScreen_DeleteAccount() { ShowScreen(deleteAccountScreen.Get()); }
    void On_SettingsScreen_RedeemCode() { ShowScreen(redeemCodeScreen.Get()); }
    void On_DeleteAccountScreen_Deleted();
    void On_TermsOfUseScreen_No() { ShowScreen(loginScreen.Get()); }

    void OnStartCoroutine(CloudSave_ServerCoroutine&) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    /// Writes the status line.
    void InfoMessage(std::string_view strMsg, bool warning) override;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) override;

    // The account scene's screens: none outside it.
    Ref<CloudSave_Screen_CloudInfo> cloudInfoScreen, cloudInfoScreenLogin;
    Ref<CloudSave_Screen_Login> loginScreen, autoLoginScreen;
    Ref<CloudSave_Screen_Menu> menuScreen;
    Ref<CloudSave_Screen_ChangePassword> changePasswordScreen;
    Ref<CloudSave_Screen_ResetPassword> resetPasswordScreen;
    Ref<CloudSave_Screen_Message> messageScreen;
    Ref<CloudSave_Screen_Settings> settingsScreen;
    Ref<CloudSave_Screen_DeleteAccount> deleteAccountScreen;
    Ref<CloudSave_Screen_RedeemCode> redeemCodeScreen;
    Ref<CloudSave_Screen_TermsOfUse> termsOfUseScreen;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;

    std::vector<CloudSave_Screen*> Screens() const;
    void BackToMenu();
    void SendChangedLocalSave();
    void StartBackgroundStore(const CloudSave_Saves& saves);
    void AfterSceneLoad();
    void ShowResetPassword(bool backToSettings);
    /// Logs out for good: the next start asks again, without the password.
    void ForgetLogin();
    /// An "<ERROR=" reply as its translated key and detail, anything else through the adapter.
    static std::string TranslateWithErrorParse(std::string_view text);

    static inline CloudSave_Controller* instance = nullptr;
    static inline bool firstRun = true;

    Ref<CloudSave_ServerCoroutine_Login> backgroundLoginCoroutine;
    float backgroundLoginStartTime = 0;
    Ref<CloudSave_ServerCoroutine_StoreGameSave> backgroundStoreCoroutine;
    float backgroundStoreStartTime = 0;
    DateTime lastStoreTime;
    bool lastStoreTimeValid = false;
    Ref<Object> statusLineObject;
    Ref<CloudSave_Screen> currentScreen;
    bool destroyingUnwantedThis = false;
    bool startFirtScreen = false;
    bool manualFirstLoginScreen = false;
    bool showConflictMessageAfterLoadLevel = false;
};

}  // namespace dovrask
