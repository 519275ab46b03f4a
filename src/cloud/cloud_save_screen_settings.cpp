/*
 * Handles the account settings and the screens for changing or resetting the password, deleting
 * the account and redeeming a code. They share one pattern: ActivateScreen resets the display, a
 * click handler refuses to send while a request is running, checks the input, sets the parameters
 * and starts the request, and OnEndCoroutine takes what it needs from the request before
 * ForgetRequest. IsRunningRequest filters out the end of a request the screen is not waiting for.
 * Login data lives both in Session and in Store, so a changed password has to reach the two of
 * them.
 */
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_screen_helpers.h"
#include "cloud/cloud_save_screens.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/core/strings.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "ui/controls/input_text.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace screens;

// Settings ---------------------------------------------------------------------------------------------------------

void CloudSave_Screen_Settings::Describe(TypeBuilder<CloudSave_Screen_Settings>& type) {
    using Self = CloudSave_Screen_Settings;
    DescribeScreen(type);
    type.Field("newsletterToggle", &Self::newsletterToggle)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("OnClickChangePassword", &Self::OnClickChangePassword)
        .Method("OnClickResetPassword", &Self::OnClickResetPassword)
        .Method("OnClickDeleteAccount", &Self::OnClickDeleteAccount)
        .Method("OnClickRedeemCode", &Self::OnClickRedeemCode)
        .Method("OnSwitchNewsletter", &Self::OnSwitchNewsletter);
}

void CloudSave_Screen_Settings::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    // The switch mirrors Session, so a choice made earlier shows again when the screen is
    // reopened.
    if (newsletterToggle) newsletterToggle->SetChecked(Session::newsletter_agree);
}

void CloudSave_Screen_Settings::OnClickBack() {
    Controller().On_SettingsScreen_Back();
}

void CloudSave_Screen_Settings::OnClickChangePassword() {
    Controller().On_MenuScreen_SetPassword();
}

void CloudSave_Screen_Settings::OnClickResetPassword() {
    Controller().On_SettingsScreen_ResetPassword();
}

void CloudSave_Screen_Settings::OnClickDeleteAccount() {
    Controller().On_SettingsScreen_DeleteAccount();
}

void CloudSave_Screen_Settings::OnClickRedeemCode() {
    Controller().On_SettingsScreen_RedeemCode();
}

void CloudSave_Screen_Settings::OnSwitchNewsletter(bool signedUp) {
    if (IsRunning()) {
        // A flip made while a request is running is not sent; the switch goes back to the value in
        // Session.
        if (newsletterToggle) newsletterToggle->SetChecked(Session::newsletter_agree);
        return;
    }
    // Session takes the choice before the request starts, which gives the branch above the value
    // last sent to go back to.
    Session::newsletter_agree = signedUp;
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_SetNewsletter>(this);
    request.InitParams(signedUp);
    StartRequest(request);
}

void CloudSave_Screen_Settings::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (IsRunningRequest(request, "the account settings")) ForgetRequest();
}
// Password and account upkeep --------------------------------------------------------------------------------------

void CloudSave_Screen_ChangePassword::Describe(TypeBuilder<CloudSave_Screen_ChangePassword>& type) {
    using Self = CloudSave_Screen_ChangePassword;
    DescribeScreen(type);
    type.Field("emailText", &Self::emailText)
        .Field("oldPasswordField", &Self::oldPasswordField)
        .Field("newPasswordField", &Self::newPasswordField)
        .Field("repeatNewPasswordField", &Self::repeatNewPasswordField)
        .Field("toggleShowOldPassword", &Self::toggleShowOldPassword)
        .Field("toggleShowNewPassword", &Self::toggleShowNewPassword)
        .Field("toggleShowRepeatPassword", &Self::toggleShowRepeatPassword)
        .Method("OnClickChangePassword", &Self::OnClickChangePassword)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("OnSwitchShowOldPassword", &Self::OnSwitchShowPassword)
        .Method("OnSwitchShowNewPassword", &Self::OnSwitchShowPassword)
        .Method("OnSwitchShowRepeatPassword", &Self::OnSwitchShowPassword);
}

void CloudSave_Screen_ChangePassword::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    newPassword.clear();
    SetText(emailText.Get(), Session::logged_email);
    for (const auto* field : {&oldPasswordField, &newPasswordField, &repeatNewPasswordField}) SetField(*field, "");
    passwordChanged = false;
    if (toggleShowOldPassword && toggleShowNewPassword && toggleShowRepeatPassword && oldPasswordField) {
        // A field hides its text while passwordInput is true, so the switches are checked when it
        // is false. The old password field can speak for all three because OnSwitchShowPassword
        // changes them together.
        const bool shown = !oldPasswordField->passwordInput;
        for (const auto* toggle : {&toggleShowOldPassword, &toggleShowNewPassword, &toggleShowRepeatPassword}) {
            (*toggle)->SetChecked(shown);
        }
    }
}

void CloudSave_Screen_ChangePassword::OnClickChangePassword() {
    // After a successful change the button does nothing until ActivateScreen clears
    // passwordChanged.
    if (IsRunning() || passwordChanged) return;
    const std::string old = FieldText(oldPasswordField), fresh = FieldText(newPasswordField);
    // The checks stop at the first failure, so one message is shown at a time. The old password
    // only has to be non-empty; the least length applies to the new one.
    if (old.empty()) return InfoMessage("tCloudOldPasswordEmptyMessage", true);
    if (TooShort(fresh)) return WarnTooShort(*this);
    if (FieldText(repeatNewPasswordField) != fresh) return InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
    // The value sent is kept in a member because the fields may hold other text by the time the
    // reply arrives, and OnEndCoroutine must store exactly what the server was given.
    newPassword = CloudSave_Utils::MD5_encrypt(fresh);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_ChangePassword>(this);
    request.InitParams(CloudSave_Utils::MD5_encrypt(old), newPassword);
    StartRequest(request);
}

void CloudSave_Screen_ChangePassword::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the password screen")) return;
    passwordChanged = request.GetResult();
    ForgetRequest();
    // After a failure Session and Store keep the old credential, and since passwordChanged is
    // false the player can try again.
    if (!passwordChanged) return;
    InfoMessage("tCloudPasswordChangedInfo", false);
    // Both places need the new value: the login screen reads Store when it opens, and it falls
    // back on Session for an automatic login with nothing stored.
    Session::logged_password = newPassword;
    Store::SetString(Store::prefsKeyPassword, newPassword);
    Store::Save();
}

void CloudSave_Screen_ChangePassword::OnClickBack() {
    Controller().On_MenuScreen_Settings();
}

void CloudSave_Screen_ChangePassword::OnSwitchShowPassword(bool on) {
    // Whichever of the three switches was flipped, all of them and all three fields end up in the
    // same state.
    ShowPasswords(on, {&toggleShowOldPassword, &toggleShowNewPassword, &toggleShowRepeatPassword},
                  {&oldPasswordField, &newPasswordField, &repeatNewPasswordField});
}

void CloudSave_Screen_ResetPassword::Describe(TypeBuilder<CloudSave_Screen_ResetPassword>& type) {
    using Self = CloudSave_Screen_ResetPassword;
    DescribeScreen(type);
    type.Field("emailField", &Self::emailField)
        .Method("OnClickResetPassword", &Self::OnClickResetPassword)
        .Method("OnClickBack", &Self::OnClickBack);
}

void CloudSave_Screen_ResetPassword::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    passwordSend = false;
    // The stored address is offered as a starting point, and the player can still replace it.
    SetField(emailField, Store::GetString(Store::prefsKeyEmail));
}

void CloudSave_Screen_ResetPassword::OnClickResetPassword() {
    // Once a reset message has been sent, further presses are ignored until the screen is
    // activated again. A failed request leaves passwordSend false, so it can be repeated.
    if (IsRunning() || passwordSend) return;
    const std::string email = FieldText(emailField);
    if (!CloudSave_Utils::TestValidEmailFormat(email)) return InfoMessage("tCloudEnterValidEmailMessage", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_SendResetPassword>(this);
    request.InitParams(email);
    StartRequest(request);
}

void CloudSave_Screen_ResetPassword::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the reset screen")) return;
    passwordSend = request.GetResult();
    ForgetRequest();
    if (passwordSend) InfoMessage("tCloudSendResetPasswordDoneInfo", false);
}

void CloudSave_Screen_ResetPassword::OnClickBack() {
    // The controller needs this flag to know where to return, because the reset screen can be
    // opened from the settings as well as from the login screen.
    Controller().On_ResetPasswordScreen_Back(backToSettings);
}

void CloudSave_Screen_DeleteAccount::Describe(TypeBuilder<CloudSave_Screen_DeleteAccount>& type) {
    using Self = CloudSave_Screen_DeleteAccount;
    DescribeScreen(type);
    type.Field("passwordField", &Self::passwordField)
        .Field("toggleShowPassword", &Self::toggleShowPassword)
        .Method("OnClickDelete", &Self::OnClickDelete)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("OnSwitchShowPassword", &Self::OnSwitchShowPassword);
}

void CloudSave_Screen_DeleteAccount::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    SetField(passwordField, "");
    if (toggleShowPassword && passwordField) toggleShowPassword->SetChecked(!passwordField->passwordInput);
}

void CloudSave_Screen_DeleteAccount::OnClickDelete() {
    if (IsRunning()) return;
    const std::string typed = FieldText(passwordField);
    // Only an empty field is stopped here; whether the password is right is for the request to
    // find out.
    if (typed.empty()) return InfoMessage("tEnterPassword", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_DeleteAccount>(this);
    request.InitParams(CloudSave_Utils::MD5_encrypt(typed));
    StartRequest(request);
}

void CloudSave_Screen_DeleteAccount::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the deletion screen")) return;
    // The result is copied before the request is let go, and the controller is told last, when
    // this screen no longer waits for anything.
    const bool deleted = request.GetResult();
    ForgetRequest();
    if (deleted) Controller().On_DeleteAccountScreen_Deleted();
}

void CloudSave_Screen_DeleteAccount::OnClickBack() {
    Controller().On_MenuScreen_Settings();
}

void CloudSave_Screen_DeleteAccount::OnSwitchShowPassword(bool on) {
    ShowPasswords(on, {&toggleShowPassword}, {&passwordField});
}

void CloudSave_Screen_RedeemCode::Describe(TypeBuilder<CloudSave_Screen_RedeemCode>& type) {
    using Self = CloudSave_Screen_RedeemCode;
    DescribeScreen(type);
    type.Field("codeField", &Self::codeField)
        .Field("messageWnd", &Self::messageWnd)
        .Field("messageText", &Self::messageText)
        .Method("OnClickRedeemCode", &Self::OnClickRedeemCode)
        .Method("OnClickBack", &Self::OnClickBack);
}

void CloudSave_Screen_RedeemCode::ActivateScreen() {
    object().SetActive(true);
    SetField(codeField, "");
    ClearInfoMessage();
}

void CloudSave_Screen_RedeemCode::OnClickRedeemCode() {
    if (IsRunning()) return;
    // Building a string of its own in the same expression keeps code from pointing into the
    // temporary that FieldText returns. A code made of spaces alone counts as empty.
    const std::string code(Trim(FieldText(codeField)));
    if (code.empty()) return InfoMessage("tCloudPromoCodeInvalidCode", true);
    // The game is asked before anything is sent, so a code is not redeemed when there is no save
    // to receive its reward.
    if (!Game() || !Game()->HaveSaveForPromoCode()) return InfoMessage("tCloudPromoCodeNoSave", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_RedeemCode>(this);
    request.InitParams(code);
    StartRequest(request);
}

void CloudSave_Screen_RedeemCode::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the code screen")) return;
    // The reference cast throws std::bad_cast for another request type; this screen starts only
    // RedeemCode requests, so the running one fits.
    auto& redeemed = dynamic_cast<CloudSave_ServerCoroutine_RedeemCode&>(request);
    const bool result = redeemed.GetResult();
    // The product is copied because it is needed after ForgetRequest, both for the message and for
    // the game.
    const std::string sku = redeemed.GetResultSku();
    ForgetRequest();
    if (!result || !Game()) return;
    ClearInfoMessage();
    SetField(codeField, "");
    SetActive(messageWnd.Get(), true);
    SetText(messageText.Get(),
            Replace(TranslateText("tCloudPromoCodeSuccessMSG"), "{0}", Game()->GetPromoCodeSkuName(sku)));
    Game()->OnUsePromoCode(sku);
}

void CloudSave_Screen_RedeemCode::OnClickBack() {
    Controller().On_MenuScreen_Settings();
}

}  // namespace dovrask
