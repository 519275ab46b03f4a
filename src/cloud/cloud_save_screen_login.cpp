#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_screen_helpers.h"
#include "cloud/cloud_save_screens.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "ui/controls/input_text.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace screens;

// Login ------------------------------------------------------------------------------------------------------------

void CloudSave_Screen_Login::Describe(TypeBuilder<CloudSave_Screen_Login>& type) {
    using Self = CloudSave_Screen_Login;
    DescribeScreen(type);
    type.Field("switchLoginButtonCheckbox", &Self::switchLoginButtonCheckbox)
        .Field("switchRegisterButtonCheckbox", &Self::switchRegisterButtonCheckbox)
        .Field("loginButtonText", &Self::loginButtonText)
        .Field("emailField", &Self::emailField)
        .Field("passwordField", &Self::passwordField)
        .Field("repeatPasswordField", &Self::repeatPasswordField)
        .Field("toggleShowPassword1", &Self::toggleShowPassword1)
        .Field("toggleShowPassword2", &Self::toggleShowPassword2)
        .Field("newsletterToggle", &Self::newsletterToggle)
        .Field("newsletterInfoButton", &Self::newsletterInfoButton)
        .Field("resetPasswordButton", &Self::resetPasswordButton)
        .Method("OnClickLogin", &Self::OnClickLogin)
        .Method("OnClickSwitchLogin", &Self::OnClickSwitchLogin)
        .Method("OnClickSwitchRegister", &Self::OnClickSwitchRegister)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("OnClickShowInfo", &Self::OnClickShowInfo)
        .Method("OnClickResetPassword", &Self::OnClickResetPassword)
        .Method("OnSwitchShowPassword1", &Self::OnSwitchShowPassword1)
        .Method("OnSwitchShowPassword2", &Self::OnSwitchShowPassword2);
}

void CloudSave_Screen_Login::ActivateScreen() {
    object().SetActive(true);
    SetField(passwordField, "");
    SetField(repeatPasswordField, "");
    if (toggleShowPassword1 && toggleShowPassword2 && passwordField) {
        toggleShowPassword1->SetChecked(!passwordField->passwordInput);
        toggleShowPassword2->SetChecked(!passwordField->passwordInput);
    }
    ClearInfoMessage();
    email = Store::GetString(Store::prefsKeyEmail);
    rememberedCredential = Store::GetString(Store::prefsKeyPassword);
    if (!isAutoLogin) {
        SetField(emailField, email);
        if (!rememberedCredential.empty()) FillPassword(rememberedCredential);
    } else if (rememberedCredential.empty() && Session::IsLoggedIn()) {
        rememberedCredential = Session::logged_password;
        if (email.empty()) email = Session::logged_email;
    }
    // Opening a login screen logs out in memory; the stored login stays.
    Session::clearUser();
    mode = isAutoLogin || !email.empty() ? Mode::Login : Mode::Register;
    UpdateModeFields();
    if (isAutoLogin) {
        OnLogin(false);
    } else if (emailField && !Platform::mobile()) {
        emailField->SetKeyboardInputActive(true);
    }
}

void CloudSave_Screen_Login::UpdateModeFields() {
    if (isAutoLogin) return;
    const bool registering = mode == Mode::Register;
    if (switchLoginButtonCheckbox) switchLoginButtonCheckbox->SetChecked(!registering);
    if (switchRegisterButtonCheckbox) switchRegisterButtonCheckbox->SetChecked(registering);
    SetActive(repeatPasswordField.Get(), registering);
    SetActive(toggleShowPassword2.Get(), registering);
    SetActive(newsletterToggle.Get(), registering);
    SetActive(newsletterInfoButton.Get(), registering);
    // A forgotten password belongs to logging in; a new account has none yet.
    SetActive(resetPasswordButton.Get(), !registering);
    SetText(loginButtonText.Get(), TranslateText(registering ? "tCloudButtonRegister" : "tCloudButtonLogin"));
}

void CloudSave_Screen_Login::OnClickSwitchLogin(bool) {
    if (IsRunning()) return UpdateModeFields();
    mode = Mode::Login;
    UpdateModeFields();
}

void CloudSave_Screen_Login::OnClickSwitchRegister(bool) {
    if (IsRunning()) return UpdateModeFields();
    mode = Mode::Register;
    UpdateModeFields();
}

void CloudSave_Screen_Login::OnClickBack() {
    Controller().On_LoginScreen_Back();
}

void CloudSave_Screen_Login::OnClickShowInfo() {
    Controller().On_LoginScreen_ShowInfo();
}

void CloudSave_Screen_Login::OnClickResetPassword() {
    if (!IsRunning()) Controller().On_LoginScreen_ResetPassword();
}

void CloudSave_Screen_Login::OnSwitchShowPassword(int, bool on) {
    ShowPasswords(on, {&toggleShowPassword1, &toggleShowPassword2}, {&passwordField, &repeatPasswordField});
}

void CloudSave_Screen_Login::FillPassword(std::string_view credential) {
    rememberedCredential = credential;
    SetField(passwordField, kPasswordPlaceholder);
    SetField(repeatPasswordField, kPasswordPlaceholder);
}

void CloudSave_Screen_Login::OnLogin(bool confirmDeleteSaveOnRegister) {
    if (IsRunning() || !Game()) return;
    bool newsletter = false;
    if (!isAutoLogin) {
        email = FieldText(emailField);
        if (!CloudSave_Utils::TestValidEmailFormat(email)) return InfoMessage("tCloudEnterValidEmailMessage", true);
        const std::string typed = FieldText(passwordField);
        const bool remembered = !rememberedCredential.empty() && typed == kPasswordPlaceholder;
        if (!remembered && TooShort(typed)) return WarnTooShort(*this);
        newsletter = newsletterToggle && newsletterToggle->IsChecked();
        if (mode == Mode::Register && !remembered && FieldText(repeatPasswordField) != typed) {
            return InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
        }
        password = remembered ? rememberedCredential : CloudSave_Utils::MD5_encrypt(typed);
    } else {
        password = rememberedCredential;
    }

    if (mode == Mode::Register) {
        if (Game()->GetSaveCloudUserId() != 0) {
            if (!confirmDeleteSaveOnRegister) {
                confirmRegisterEmail = email;
                confirmRegisterPassword = password;
                confirmNewsletter = newsletter;
                return Controller().ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true,
                                                      true, this,
                                                      [this](bool result) { DeleteSaveOnRegisterCallback(result); });
            }
            Game()->DeleteLocalSaveOnRegister();
        }
        return Controller().ShowTermsOfUseScreen(email, password, newsletter);
    }
    auto& login = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this);
    login.InitParams(false, email, password, newsletter, Game()->ExportGameSaves());
    StartRequest(login);
}

void CloudSave_Screen_Login::DeleteSaveOnRegisterCallback(bool result) {
    mode = Mode::Register;
    UpdateModeFields();
    SetField(emailField, confirmRegisterEmail);
    FillPassword(confirmRegisterPassword);
    if (newsletterToggle) newsletterToggle->SetChecked(confirmNewsletter);
    confirmRegisterEmail.clear();
    confirmRegisterPassword.clear();
    confirmNewsletter = false;
    if (result) OnLogin(true);
}

void CloudSave_Screen_Login::OnStartCoroutine(CloudSave_ServerCoroutine& request) {
    CloudSave_Screen::OnStartCoroutine(request);
}

void CloudSave_Screen_Login::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the login screen")) return;
    EndOfLogin(dynamic_cast<CloudSave_ServerCoroutine_Login&>(request), false);
    runningCoroutine = nullptr;
}

void CloudSave_Screen_Login::OnBackFromTermsOfUse(std::string_view mail, std::string_view credential, bool newsletter) {
    mode = Mode::Register;
    UpdateModeFields();
    email = mail;
    password = credential;
    SetField(emailField, mail);
    FillPassword(credential);
    if (newsletterToggle) newsletterToggle->SetChecked(newsletter);
}

void CloudSave_Screen_Login::OnBackFromTermsOfUseLogin(std::string_view mail, std::string_view credential,
                                                       bool newsletter, CloudSave_ServerCoroutine_Login& request) {
    OnBackFromTermsOfUse(mail, credential, newsletter);
    EndOfLogin(request, true);
}

void CloudSave_Screen_Login::EndOfLogin(CloudSave_ServerCoroutine_Login& request, bool fromTermsOfUse) {
    const bool succeeded = request.GetResult(), received = request.GetLoadSaveResult();
    CloudSave_Saves cloud;
    if (received) cloud.Copy(request.GetLoadedSaves());
    request.Destroy();
    if (fromTermsOfUse) runningCoroutine = nullptr;

    if (!succeeded) {
        if (isAutoLogin) Controller().On_LoginScreen_FailedAutoLogin();
        return;
    }
    // The registration's reply has already filled in the account: only the address and credential are added here.
    ClearInfoMessage();
    Session::logged_email = email;
    Session::logged_password = password;
    if (!isAutoLogin) {
        Store::SetString(Store::prefsKeyEmail, email);
        Store::SetString(Store::prefsKeyPassword, password);
        Store::Save();
    }
    if (received) {
        if (Game() && Game()->GetSaveCloudUserId() != 0 && cloud.GetSavesCount() == 0) {
            Controller().OnReceivedCloudSave(this, cloud, false);
            return Controller().ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true, true,
                                                  nullptr,
                                                  [this](bool result) { DeleteSaveOnLoginToEmptyCallback(result); });
        }
        Controller().OnReceivedCloudSave(this, cloud, true);
    }
    Controller().On_LoginScreen_LoggedIn();
}

void CloudSave_Screen_Login::DeleteSaveOnLoginToEmptyCallback(bool result) {
    if (result) {
        if (Game()) Game()->DeleteLocalSaveOnRegister();
        return Controller().On_LoginScreen_LoggedIn();
    }
    Session::clearUser();
    Controller().OnSelectScreen_ShowLogin(false);
}

// Terms of use -----------------------------------------------------------------------------------------------------

void CloudSave_Screen_TermsOfUse::Describe(TypeBuilder<CloudSave_Screen_TermsOfUse>& type) {
    using Self = CloudSave_Screen_TermsOfUse;
    DescribeScreen(type);
    type.Method("OnClickYes", &Self::OnClickYes).Method("OnClickNo", &Self::OnClickNo);
}

void CloudSave_Screen_TermsOfUse::Init(std::string_view mail, std::string_view credential, bool signUp) {
    email = mail;
    password = credential;
    newsletter = signUp;
}

void CloudSave_Screen_TermsOfUse::OnClickYes() {
    // One registration at a time: a second press while it runs would register twice.
    if (IsRunning()) return;
    auto& registration = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this);
    registration.InitParams(true, email, password, newsletter, {});
    StartRequest(registration);
}

void CloudSave_Screen_TermsOfUse::OnClickNo() {
    Controller().On_TermsOfUseScreen_No();
    if (auto* login = Controller().loginScreen.Get()) login->OnBackFromTermsOfUse(email, password, newsletter);
}

void CloudSave_Screen_TermsOfUse::InfoMessage(std::string_view strMsg, bool warning) {
    infoMsg1 = strMsg;
    infoMsg2.clear();
    infoMsgWarning = warning;
}

void CloudSave_Screen_TermsOfUse::InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) {
    infoMsg1 = strMsg1;
    infoMsg2 = strMsg2;
    infoMsgWarning = warning;
}

void CloudSave_Screen_TermsOfUse::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the terms of use")) return;
    // Leaving this screen must not destroy the request before the login screen has read it.
    runningCoroutine = nullptr;
    CloudSave_Controller& controller = Controller();
    // The login screen logs out in memory as it opens; what the registration's reply said of the account stays.
    const CloudSave_UserSession::Account account = Session::KeepAccount();
    controller.On_TermsOfUseScreen_No();
    if (request.GetResult()) Session::RestoreAccount(account);
    CloudSave_Screen_Login* login = controller.loginScreen.Get();
    if (login && !infoMsg1.empty()) {
        infoMsg2.empty() ? login->InfoMessage(infoMsg1, infoMsgWarning)
                         : login->InfoMessage(infoMsg1, infoMsg2, infoMsgWarning);
    }
    infoMsg1.clear();
    infoMsg2.clear();
    infoMsgWarning = false;
    auto& registration = dynamic_cast<CloudSave_ServerCoroutine_Login&>(request);
    if (login) {
        login->OnBackFromTermsOfUseLogin(email, password, newsletter, registration);
    } else {
        registration.Destroy();
    }
}

}  // namespace dovrask
