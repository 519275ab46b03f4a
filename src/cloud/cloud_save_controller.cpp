/*
 * Runs the account screens, one of them current at a time, and keeps the saves in step with the
 * server in the background for the rest of the run. One controller persists across scenes; a later
 * one hands it the newly loaded screens and destroys itself. Background logins and uploads start
 * here, come back through OnEndCoroutine, and are given up by Update when they take too long.
 * Downloaded saves pass through OnReceivedCloudSave, which compares them with the local ones and
 * then imports, uploads or asks the player. Login state lives in the static session and in the
 * stored preferences, which outlast the screens.
 */
#include "cloud/cloud_save_controller.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;
using Compare = CloudSave_GameInterface::CompareSaveResult;

CloudSave_GameInterface* Game() {
    return CloudSave_GameInterface::instance;
}

// Both parts are needed: a logout deletes the password and leaves the email, so an email alone
// means that the player has to log in by hand.
bool HasStoredLogin() {
    return !Store::GetString(Store::prefsKeyEmail).empty() && !Store::GetString(Store::prefsKeyPassword).empty();
}

/// When the account scene was first entered, written on the first entry. Something else in its place is logged and
/// written anew.
DateTime FirstStart(const DateTime& now) {
    const std::string stored = Store::GetString(Store::prefsKeyFirstTime);
    if (const std::optional<DateTime> first = DateTime::Parse(stored); first && first->IsValid()) return *first;
    // An empty value is the ordinary first entry and is written without a warning.
    if (!stored.empty()) Log::Warning("CloudSave: the first start \"{}\" is no date, so today is taken", stored);
    Store::SetString(Store::prefsKeyFirstTime, now.ToSortable());
    return now;
}

// The day of the month catches a midnight that falls within 24 hours: from 23:50 on the 5th to
// 00:10 on the 6th is a later day after 20 minutes. The 24 hours catch the same day number in
// another month.
bool IsLaterDay(const DateTime& first, const DateTime& now) {
    return now - first >= std::chrono::hours(24) || first.day != now.day;
}

}  // namespace

void CloudSave_Controller::Describe(TypeBuilder<CloudSave_Controller>& type) {
    using Self = CloudSave_Controller;
    type.Field("cloudInfoScreen", &Self::cloudInfoScreen)
        .Field("cloudInfoScreenLogin", &Self::cloudInfoScreenLogin)
        .Field("loginScreen", &Self::loginScreen)
        .Field("autoLoginScreen", &Self::autoLoginScreen)
        .Field("menuScreen", &Self::menuScreen)
        .Field("changePasswordScreen", &Self::changePasswordScreen)
        .Field("resetPasswordScreen", &Self::resetPasswordScreen)
        .Field("messageScreen", &Self::messageScreen)
        .Field("settingsScreen", &Self::settingsScreen)
        .Field("deleteAccountScreen", &Self::deleteAccountScreen)
        .Field("redeemCodeScreen", &Self::redeemCodeScreen)
        .Field("termsOfUseScreen", &Self::termsOfUseScreen)
        .Method("On_CloudInfo_Yes", &Self::On_CloudInfo_Yes)
        .Method("On_CloudInfo_No", &Self::On_CloudInfo_No)
        .Method("On_LoginScreen_Back", &Self::On_LoginScreen_Back)
        .Method("On_LoginScreen_ShowInfo", &Self::On_LoginScreen_ShowInfo)
        .Method("OnSelectScreen_ShowLogin", &Self::OnSelectScreen_ShowLogin)
        .Method("On_LoginScreen_ResetPassword", &Self::On_LoginScreen_ResetPassword)
        .Method("On_MenuScreen_Back", &Self::On_MenuScreen_Back)
        .Method("On_MenuScreen_Settings", &Self::On_MenuScreen_Settings)
        .Method("On_MenuScreen_SetPassword", &Self::On_MenuScreen_SetPassword)
        .Method("On_MenuScreen_Logout", &Self::On_MenuScreen_Logout)
        .Method("On_ResetPasswordScreen_Back", &Self::On_ResetPasswordScreen_Back)
        .Method("On_SettingsScreen_Back", &Self::On_SettingsScreen_Back)
        .Method("On_SettingsScreen_ResetPassword", &Self::On_SettingsScreen_ResetPassword)
        .Method("On_SettingsScreen_DeleteAccount", &Self::On_SettingsScreen_DeleteAccount)
        .Method("On_SettingsScreen_RedeemCode", &Self::On_SettingsScreen_RedeemCode)
        .Method("On_TermsOfUseScreen_No", &Self::On_TermsOfUseScreen_No);
}

std::vector<CloudSave_Screen*> CloudSave_Controller::Screens() const {
    return {cloudInfoScreen.Get(), cloudInfoScreenLogin.Get(), loginScreen.Get(),         autoLoginScreen.Get(),
            menuScreen.Get(),      changePasswordScreen.Get(), resetPasswordScreen.Get(), messageScreen.Get(),
            settingsScreen.Get(),  deleteAccountScreen.Get(),  redeemCodeScreen.Get(),    termsOfUseScreen.Get()};
}

void CloudSave_Controller::BackToMenu() {
    if (Game()) Game()->BackToMainMenuScene();
}

CloudSave_Controller& CloudSave_Controller::Instance() {
    // Add has to run WhenCreated, which sets instance, before the dereference below. A controller
    // made this way has no screens, so StartFirstScreen returns at once and firstRun stays set for
    // the real account scene.
    if (!instance) Object::Create("CloudSave_Controller").Add<CloudSave_Controller>();
    return *instance;
}

void CloudSave_Controller::ResetLastSendTime() {
    // Without a valid last time, SendChangedLocalSave skips its minimum delay.
    if (instance) instance->lastStoreTimeValid = false;
}

void CloudSave_Controller::TrySendChangedLocalSave() {
    if (instance) instance->SendChangedLocalSave();
}

void CloudSave_Controller::TrySendDeletedSave() {
    // Goes past the comparison and the delay of SendChangedLocalSave, so a deletion is uploaded
    // even when the local saves do not compare as better than the cloud's.
    if (instance && Session::IsLoggedIn() && Game()) instance->StartBackgroundStore(Game()->ExportGameSaves());
}

bool CloudSave_Controller::WillOpenCloudStorageScene() {
    if (HasStoredLogin()) return false;
    // Reads the first start without writing it, unlike FirstStart, so asking the question does not
    // start the count of days.
    const std::optional<DateTime> first = DateTime::Parse(Store::GetString(Store::prefsKeyFirstTime));
    return (first && IsLaterDay(*first, Clock::Local())) || Store::HasKey(Store::prefsKeyEmail);
}

void CloudSave_Controller::StartFirstScreen() {
    // No login screen means that this controller is not in the account scene.
    if (!loginScreen) return;
    for (CloudSave_Screen* screen : Screens()) SetActive(screen, false);
    // Forgotten here so that ShowScreen does not deactivate a screen left from an earlier visit.
    currentScreen = nullptr;
    // Read now, because FirstEntryGoesToMenu clears firstRun.
    const bool firstEntry = firstRun;
    if (FirstEntryGoesToMenu()) return BackToMenu();
    if (Game()) Game()->OnShowCloudScreens();
    if (!Session::IsLoggedIn() || Session::everyCloudEnterLoginsToServer) {
        // A live session gets here when everyCloudEnterLoginsToServer is set, and then logs in
        // again even without a stored password.
        if (HasStoredLogin() || Session::IsLoggedIn()) return ShowLoginScreen(true, false);
        manualFirstLoginScreen = firstEntry;
        if (!firstEntry || Store::HasKey(Store::prefsKeyEmail)) return ShowScreen(loginScreen.Get());
        // On_CloudInfo_No raises this count, so the info screen is offered at counts 0 and 1, and
        // after two refusals the player goes straight to the menu.
        if (Store::GetInt(Store::prefsKeyInfoScreenCount) > 1) return BackToMenu();
        return ShowScreen(cloudInfoScreen.Get());
    }
    ShowScreen(menuScreen.Get());
}

bool CloudSave_Controller::FirstEntryGoesToMenu() {
    // The exchange lets the rest run once for each controller; later entries get false and show a
    // screen.
    if (!std::exchange(firstRun, false)) return false;
    const DateTime now = Clock::Local();
    const bool laterDay = IsLaterDay(FirstStart(now), now);
    // On the day of the first start, a player with no stored email is sent on without seeing an
    // account screen.
    if (!laterDay && !Store::HasKey(Store::prefsKeyEmail)) return true;
    if (HasStoredLogin() && Game()) {
        auto& login = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this, true);
        login.InitParams(false, Store::GetString(Store::prefsKeyEmail), Store::GetString(Store::prefsKeyPassword),
                         false, Game()->ExportGameSaves());
        // Set before Run, so that OnEndCoroutine recognises the request however soon it ends.
        backgroundLoginCoroutine = &login;
        backgroundLoginStartTime = Time::Now();
        // On its own object, so that giving up on it also ends its routine.
        login.Run(login.Run());
        return true;
    }
    return Store::GetInt("OpenSettingsOnStart") > 0;
}

void CloudSave_Controller::SetLastStoreTime() {
    lastStoreTime = Clock::Local();
    lastStoreTimeValid = true;
}

// The old screen is deactivated before the new one is activated. Showing the current screen again
// therefore restarts it, and null leaves no screen shown.
void CloudSave_Controller::ShowScreen(CloudSave_Screen* screen) {
    if (currentScreen) currentScreen->DeactivateScreen();
    currentScreen = screen;
    if (screen) screen->ActivateScreen();
}

void CloudSave_Controller::ShowLoginScreen(bool autoLogin, bool manualFirstLogin) {
    // An automatic login never counts as the manual first login, whatever the caller passes.
    manualFirstLoginScreen = !autoLogin && manualFirstLogin;
    ShowScreen(autoLogin ? autoLoginScreen.Get() : loginScreen.Get());
}

void CloudSave_Controller::ShowMessageScreen(std::string_view text, bool okcancel, bool warning,
                                             CloudSave_Screen* backToScreen, std::function<void(bool)> resultCallback) {
    // Activated first and filled by Init afterwards, so that activation cannot overwrite the
    // message.
    ShowScreen(messageScreen.Get());
    if (messageScreen) messageScreen->Init(text, okcancel, warning, backToScreen, std::move(resultCallback));
}

void CloudSave_Controller::On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                                                   const std::function<void(bool)>& resultCallback, bool result) {
    // The screen to return to is shown before the callback runs, so a callback that opens another
    // screen has the last word.
    ShowScreen(backToScreen);
    if (resultCallback) resultCallback(result);
}

void CloudSave_Controller::ShowTermsOfUseScreen(std::string_view email, std::string_view credential, bool newsletter) {
    ShowScreen(termsOfUseScreen.Get());
    if (termsOfUseScreen) termsOfUseScreen->Init(email, credential, newsletter);
}

void CloudSave_Controller::On_CloudInfo_No() {
    Store::SetInt(Store::prefsKeyInfoScreenCount, Store::GetInt(Store::prefsKeyInfoScreenCount) + 1);
    manualFirstLoginScreen = false;
    BackToMenu();
}

void CloudSave_Controller::On_LoginScreen_Back() {
    manualFirstLoginScreen = false;
    BackToMenu();
}

void CloudSave_Controller::On_LoginScreen_FailedAutoLogin() {
    manualFirstLoginScreen = false;
    // Text and warning are taken while the auto login screen is still current, then put on the
    // login screen once it is activated, so the reason for the failure survives the change of
    // screens.
    const CloudSave_InfoMessage* line = autoLoginScreen ? autoLoginScreen->GetInfoMessage() : nullptr;
    const std::string text = line ? line->GetText() : "";
    const bool warning = line && line->IsWarning();
    ShowScreen(loginScreen.Get());
    if (loginScreen) loginScreen->SetInfoMessageText(text, warning);
}

void CloudSave_Controller::OnSelectScreen_ShowLogin(bool showRegister) {
    ShowScreen(loginScreen.Get());
    if (!loginScreen) return;
    showRegister ? loginScreen->OnClickSwitchRegister(true) : loginScreen->OnClickSwitchLogin(true);
}

void CloudSave_Controller::On_LoginScreen_LoggedIn() {
    // A manual login on the first entry leads straight back to the main menu. After a logout, the
    // key set by ForgetLogin makes it open the account menu instead; the key is deleted below, so
    // it affects one login.
    if (manualFirstLoginScreen && !Store::HasKey(Store::prefsKeyNoAutologinNextTime)) {
        manualFirstLoginScreen = false;
        BackToMenu();
    } else {
        ShowScreen(menuScreen.Get());
    }
    Store::DeleteKey(Store::prefsKeyNoAutologinNextTime);
}

void CloudSave_Controller::ShowResetPassword(bool backToSettings) {
    ShowScreen(resetPasswordScreen.Get());
    if (resetPasswordScreen) resetPasswordScreen->backToSettings = backToSettings;
}

void CloudSave_Controller::On_LoginScreen_ResetPassword() {
    ShowResetPassword(false);
}

// Keeps the email but drops the password, which makes HasStoredLogin false, so the next entry asks
// for a login instead of trying one by itself.
void CloudSave_Controller::ForgetLogin() {
    Store::SetInt(Store::prefsKeyNoAutologinNextTime, 1);
    Session::clearUserAndSession();
    Store::DeleteKey(Store::prefsKeyPassword);
    manualFirstLoginScreen = false;
}

void CloudSave_Controller::On_MenuScreen_Logout() {
    ForgetLogin();
    ShowScreen(loginScreen.Get());
}

void CloudSave_Controller::On_ResetPasswordScreen_Back(bool backToSettings) {
    ShowScreen(backToSettings ? static_cast<CloudSave_Screen*>(settingsScreen.Get()) : loginScreen.Get());
}

void CloudSave_Controller::On_SettingsScreen_ResetPassword() {
    ShowResetPassword(true);
}

void CloudSave_Controller::On_DeleteAccountScreen_Deleted() {
    ForgetLogin();
    // A deleted account loses its email as well, so later entries do not treat the player as one
    // who has logged in before.
    Store::DeleteKey(Store::prefsKeyEmail);
    Store::Save();
    if (!messageScreen) return;
    ShowMessageScreen(CloudSave_Screen::TranslateText("tCloudInfoAccountDeleted"), false, false, loginScreen.Get(), {});
}

void CloudSave_Controller::SendChangedLocalSave() {
    // A loaded login screen means that the account scene is open, and no background upload of
    // changed saves starts there.
    if (!Session::IsLoggedIn() || loginScreen || !Game()) return;
    const CloudSave_Saves local = Game()->ExportGameSaves();
    // Equal, worse and conflicting saves are not sent. Until a cloud save is known in this session
    // there is nothing to compare with, so the local ones go up.
    if (Session::cloudSaveReceived && Game()->CompareSave(local, Session::cloudSaves) != Compare::Better) return;
    if (lastStoreTimeValid) {
        // Counted in fractional minutes: 90 seconds give 1.5, which is too soon for a minimum of
        // 2.
        const auto since = std::chrono::duration<double, std::ratio<60>>(Clock::Local() - lastStoreTime);
        if (since.count() < Session::minimumDelayBetweenSavesInMinutes) return;
    }
    // Taken at the start of the upload, so one that fails or times out uses up the delay too.
    SetLastStoreTime();
    StartBackgroundStore(local);
}

void CloudSave_Controller::StartBackgroundStore(const CloudSave_Saves& saves) {
    // One still on its way is left to finish; its end is then only cleared away.
    auto& store = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_StoreGameSave>(this, true);
    store.InitParams(saves);
    // From here the timeout in Update watches the new upload alone, and the result of an older one
    // is no longer merged into the session.
    backgroundStoreCoroutine = &store;
    backgroundStoreStartTime = Time::Now();
    store.Run(store.Run());
}

// Tells the requests apart by address. One that matches neither reference was replaced by a newer
// one and is just destroyed.
void CloudSave_Controller::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (&request == backgroundLoginCoroutine.Get()) {
        if (request.GetResult()) {
            // The login was started with the stored email and password, so these become the
            // session's once it succeeds.
            Session::logged_email = Store::GetString(Store::prefsKeyEmail);
            Session::logged_password = Store::GetString(Store::prefsKeyPassword);
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
            if (backgroundLoginCoroutine->GetLoadSaveResult()) {
                // No screen is passed, so a conflict is shown at once instead of being put off.
                OnReceivedCloudSave(nullptr, backgroundLoginCoroutine->GetLoadedSaves(), true);
            }
        }
        // Cleared so that Update does not time out a request that has ended.
        backgroundLoginCoroutine = nullptr;
        backgroundLoginStartTime = 0;
    } else if (&request == backgroundStoreCoroutine.Get()) {
        if (request.GetResult()) {
            OnSendSaveToCloud(nullptr, backgroundStoreCoroutine->GetStoringSaves());
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
        }
        backgroundStoreCoroutine = nullptr;
        backgroundStoreStartTime = 0;
    }
    // Comes last, because the loaded and stored saves above are read from the request.
    request.Destroy();
}

void CloudSave_Controller::OnReceivedCloudSave(const CloudSave_Screen* onScreen, const CloudSave_Saves& cloudSaves,
                                               bool compareAndImport) {
    Session::cloudSaveReceived = true;
    // The session's copy is renewed even when nothing is to be compared, since
    // SendChangedLocalSave measures local saves against it.
    Session::cloudSaves.Copy(cloudSaves);
    // The account menu settles its own downloads.
    if (!compareAndImport || !Game() || (onScreen && onScreen == menuScreen.Get())) return;
    // The cloud's saves come first here, so Better means that the cloud wins and is imported.
    // SendChangedLocalSave passes the local ones first, and there Better means upload.
    switch (Game()->CompareSave(Session::cloudSaves, Game()->ExportGameSaves())) {
        case Compare::Conflict:
            // A first login goes back to the main menu, where the box can show once it has loaded.
            if (onScreen && onScreen == loginScreen.Get() && manualFirstLoginScreen &&
                !Store::HasKey(Store::prefsKeyNoAutologinNextTime)) {
                showConflictMessageAfterLoadLevel = true;
            } else {
                ShowConflictMessage();
            }
            break;
        // The upload still obeys the rules of SendChangedLocalSave, so it does not start while the
        // login screen exists or the delay runs.
        case Compare::Worse: SendChangedLocalSave(); break;
        case Compare::Better: Game()->ImportGameSave(Session::cloudSaves); break;
        case Compare::Equal: break;
    }
}

void CloudSave_Controller::OnSendSaveToCloud(const CloudSave_Screen*, const CloudSave_Saves& localSaves) {
    Session::cloudSaveReceived = true;
    // A full copy, since the next line overwrites the session's saves and the loop still needs the
    // old properties.
    const CloudSave_Saves previous = Session::cloudSaves;
    Session::cloudSaves.Copy(localSaves);
    // Properties that only the server adds, such as a published campaign's ratings, stay with the new text.
    for (const CloudSave_Save& old : previous.All()) {
        CloudSave_Save* kept = Session::cloudSaves.Find(old.name);
        if (!kept) continue;
        for (const auto& property : old.properties) {
            // Compares names only, so a property in both keeps its new value. An old save with
            // level 3 and rating 5, followed by a new one with level 4, ends as level 4 and rating
            // 5. Saves missing from the upload are not brought back.
            if (!std::ranges::count(kept->properties, property.first, &SaveProperties::value_type::first)) {
                kept->properties.push_back(property);
            }
        }
    }
}

void CloudSave_Controller::ShowConflictMessage() {
    if (Game()) Game()->ShowCloudSavesConflictMessageBox();
}

std::string CloudSave_Controller::TranslateWithErrorParse(std::string_view text) {
    if (!Game()) return std::string(text);
    // A server error is split into a text key, which is translated, and an extra code, which is
    // appended as it came. Other text is looked up whole.
    if (const std::optional<ServerError> error = CloudSave_Utils::ParseErrorCode(text)) {
        const std::string key = Game()->TranslateText(error->errorText);
        return error->errorExtCode.empty() ? key : fmt::format("{} {}", key, error->errorExtCode);
    }
    return Game()->TranslateText(text);
}

void CloudSave_Controller::InfoMessage(std::string_view strMsg, bool) {
    // The translation goes into a separate string, because the test for "Error" below has to read
    // the untranslated key to work in every language.
    std::string line = TranslateWithErrorParse(strMsg);
    // Only keys that say "Error" get the prefix; the others read as plain news.
    if (Contains(strMsg, "Error") && Game()) {
        line = fmt::format("{} {}", Game()->TranslateText("tCloudMainMenuMessagePrefix"), line);
    }
    if (statusLineObject) SetText(statusLineObject->Get<TextMesh>(), std::move(line));
}

void CloudSave_Controller::InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) {
    // Each half is translated by itself, which lets a key be joined with plain text such as an
    // email. The first half alone decides on the error prefix.
    std::string joined = fmt::format("{} {}", TranslateWithErrorParse(strMsg1), TranslateWithErrorParse(strMsg2));
    if (Contains(strMsg1, "Error") && Game()) {
        joined = fmt::format("{} {}", Game()->TranslateText("tCloudMainMenuMessagePrefix"), joined);
    }
    // Already translated: a key in the joined text would otherwise be looked up again.
    if (statusLineObject) SetText(statusLineObject->Get<TextMesh>(), std::move(joined));
    static_cast<void>(warning);
}

void CloudSave_Controller::WhenCreated() {
    // Registered before the check for an existing controller, so a duplicate can get this call
    // too; AfterSceneLoad turns it away by destroyingUnwantedThis.
    Scene::WhenLoaded(*this, [this] { AfterSceneLoad(); });
    if (instance) {
        // The account scene entered again: its fresh screens go to the controller of the run.
        instance->cloudInfoScreen = cloudInfoScreen;
        instance->cloudInfoScreenLogin = cloudInfoScreenLogin;
        instance->loginScreen = loginScreen;
        instance->autoLoginScreen = autoLoginScreen;
        instance->menuScreen = menuScreen;
        instance->changePasswordScreen = changePasswordScreen;
        instance->resetPasswordScreen = resetPasswordScreen;
        instance->messageScreen = messageScreen;
        instance->settingsScreen = settingsScreen;
        instance->deleteAccountScreen = deleteAccountScreen;
        instance->redeemCodeScreen = redeemCodeScreen;
        instance->termsOfUseScreen = termsOfUseScreen;
        // The surviving controller opens the first screen in its next Update, after all the
        // references have been handed over.
        instance->startFirtScreen = true;
        // Update and AfterSceneLoad may still be called on this object before it is gone, and the
        // flag makes them return at once.
        destroyingUnwantedThis = true;
        return object().Destroy();
    }
    instance = this;
    // Must come before StartFirstScreen, which may leave for the main menu; the controller and its
    // background login have to outlive the account scene.
    object().Persist();
    StartFirstScreen();
}

void CloudSave_Controller::WhenDestroyed() {
    // A duplicate that is destroyed must leave the reference to the surviving controller alone.
    if (instance == this) instance = nullptr;
}

void CloudSave_Controller::Update() {
    if (destroyingUnwantedThis) return;
    // The flag is cleared before the call, so the screen is started once for each handover.
    if (std::exchange(startFirtScreen, false)) StartFirstScreen();
    if (std::exchange(showConflictMessageAfterLoadLevel, false)) ShowConflictMessage();
    const float now = Time::Now();
    // A login begun at 30 seconds is given up in the first frame after 40. Its routine is stopped
    // before it is destroyed and the reference cleared, so a late reply is not taken for a login.
    if (backgroundLoginCoroutine && now > backgroundLoginStartTime + CloudSave_Config::backgroundLoginTimeout) {
        backgroundLoginCoroutine->StopRoutines();
        backgroundLoginCoroutine->Destroy();
        backgroundLoginCoroutine = nullptr;
        backgroundLoginStartTime = 0;
        InfoMessage("tCloudErrorConnectionTimeout", true);
    }
    // The upload gets 15 seconds. The time of the last store is left as it is, so the next try
    // still waits out the minimum delay.
    if (backgroundStoreCoroutine && now > backgroundStoreStartTime + CloudSave_Config::backgroundStoreTimeout) {
        backgroundStoreCoroutine->StopRoutines();
        backgroundStoreCoroutine->Destroy();
        backgroundStoreCoroutine = nullptr;
        backgroundStoreStartTime = 0;
        InfoMessage("tCloudErrorStoreTimeout", true);
    }
}

void CloudSave_Controller::AfterSceneLoad() {
    if (destroyingUnwantedThis || !Game()) return;
    // Fetched again after each load, since the status line belongs to the scene that is now shown.
    statusLineObject = Game()->GetCloudStatusLineObject();
    if (Session::IsLoggedIn()) {
        InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
    } else {
        InfoMessage("tCloudNotLoggedInInfo", false);
    }
    // This is where changes made while playing are picked up: each load of a scene that permits it
    // offers the local saves for upload.
    if (Game()->CanSendChangedLocalSaveInCurrentLevel()) SendChangedLocalSave();
}

}  // namespace dovrask
