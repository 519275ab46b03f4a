/*
 * Implements the cloud save screens, from the introduction and login through the terms of use to
 * the account menu, settings and message box. Button handlers check the input and either call the
 * controller, which switches screens, or start one server request, whose end comes back through
 * OnEndCoroutine. Session holds the account and cloud saves in memory, Store holds the stored
 * address and credential, and Game gives access to the local saves. Registration takes the longest
 * path: the login screen collects the data, the terms screen sends it, and the reply travels back
 * to the login screen. Request results must be read before the request is destroyed or forgotten.
 */
#include "cloud/cloud_save_screens.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/platform.h"
#include "ui/controls/input_text.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;
using Compare = CloudSave_GameInterface::CompareSaveResult;

/// Stands in a password field for a credential that is known already; it is never sent or tested.
constexpr std::string_view kPasswordPlaceholder = "••••••••";
// Seconds that an import or export question in the account menu waits for its confirming press.
constexpr float kConfirmSeconds = 5;

CloudSave_Controller& Controller() {
    return CloudSave_Controller::Instance();
}

// This can be null, so callers test it before they use it.
CloudSave_GameInterface* Game() {
    return CloudSave_GameInterface::instance;
}

// A missing field reads as empty text, so the usual checks for empty input cover it too.
std::string FieldText(const Ref<MUI_InputText>& field) {
    return field ? field->GetText() : "";
}

void SetField(const Ref<MUI_InputText>& field, std::string_view text) {
    if (field) field->SetText(text);
}

/// The too-short warning names the least length.
void WarnTooShort(CloudSave_Screen& screen) {
    // InfoMessage has to come first, because the text is read back from the line it shows.
    screen.InfoMessage("tCloudPasswordTooShortMessage", true);
    const CloudSave_InfoMessage* line = screen.GetInfoMessage();
    if (!line) return;
    const std::string least = std::to_string(CloudSave_Config::minPasswordLength);
    // Both placeholder styles are replaced, so a text may use either. With a least length of 6,
    // "at least {0}" and "at least %d" both become "at least 6".
    screen.SetInfoMessageText(Replace(Replace(line->GetText(), "%d", least), "{0}", least), true);
}

// The length is measured with CharacterCount rather than size(), so the limit is not applied to
// raw bytes. A password of exactly the least length passes.
bool TooShort(std::string_view typed) {
    return CharacterCount(typed) < CloudSave_Config::minPasswordLength;
}

void ShowPasswords(bool on, std::initializer_list<const Ref<CloudSave_Checkbox>*> switches,
                   std::initializer_list<const Ref<MUI_InputText>*> fields) {
    // Setting every switch, not just the one that was flipped, keeps them in step with the fields,
    // which all take the same state below.
    for (const auto* toggle : switches) {
        if (*toggle) (*toggle)->SetChecked(on);
    }
    for (const auto* field : fields) {
        // Changing passwordInput is followed by UpdateText so that text already typed is redrawn
        // as hidden or readable.
        if (!*field) continue;
        (*field)->passwordInput = !on;
        (*field)->UpdateText();
    }
}

template <class Screen>
void DescribeScreen(TypeBuilder<Screen>& type) {
    // The template keyword is required because type depends on Screen; without it the compiler
    // would read the angle bracket as a comparison.
    type.template Extends<CloudSave_Screen>();
}

}  // namespace

// Information ------------------------------------------------------------------------------------------------------

void CloudSave_Screen_CloudInfo::Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& type) {
    using Self = CloudSave_Screen_CloudInfo;
    DescribeScreen(type);
    // The names are plain strings beside the member pointers, so renaming a member in C++ does not
    // change the registered name.
    type.Field("animDots", &Self::animDots)
        .Field("animDotBig", &Self::animDotBig)
        .Field("animSpeed", &Self::animSpeed)
        .Method("OnClickYes", &Self::OnClickYes)
        .Method("OnClickCloseToLogin", &Self::OnClickCloseToLogin)
        .Method("OnClickNo", &Self::OnClickNo)
        .Method("OnClickBack", &Self::OnClickBack);
}

void CloudSave_Screen_CloudInfo::OnClickYes() {
    Controller().On_CloudInfo_Yes();
}

void CloudSave_Screen_CloudInfo::OnClickNo() {
    Controller().On_CloudInfo_No();
}

void CloudSave_Screen_CloudInfo::WhenCreated() {
    // The first dot gives the resting size for the whole row; Pulse applies it to the others.
    if (!animDots.empty() && animDots.front()) scaleDot = animDots.front()->transform().LocalScale();
    if (animDotBig) {
        // The big dot serves as a measure: its scale becomes the peak size of the pulse, and the
        // object itself is then hidden.
        scaleDotBig = animDotBig->transform().LocalScale();
        animDotBig->SetActive(false);
    }
}

Routine CloudSave_Screen_CloudInfo::Pulse() {
    // Leaving on an empty list also protects the modulo below from dividing by zero.
    if (animDots.empty()) co_return;
    for (const Ref<Object>& dot : animDots) {
        if (dot) dot->transform().SetLocalScale(scaleDot);
    }
    // The pulse moves along the row without end: with three dots the order is 0, 1, 2, 0 and so
    // on. The routine has no exit of its own from here.
    for (size_t current = 0;; current = (current + 1) % animDots.size()) {
        Object* dot = animDots[current].Get();
        Vec3 reached = scaleDot;
        // The two pairs are the growing and the shrinking half. Vec3(0) in the second is not a
        // size but a mark meaning "start from the scale last reached".
        for (const auto& [from, to] : {std::pair{scaleDot, scaleDotBig}, std::pair{Vec3(0), scaleDot}}) {
            // Frames rarely fall exactly on the end of the growth. If the last one reached 1.9 on
            // the way to 2, shrinking begins at 1.9 and the dot does not jump.
            const Vec3 start = from == Vec3(0) ? reached : from;
            // Despite its name, animSpeed is the length of each half in seconds. At 0.5, with
            // scales 1 and 2, the dot stands at 1.5 after a quarter of a second. A missing dot
            // still takes its turn, so the rhythm holds.
            for (const float begun = Time::Now(); Time::Now() - begun < animSpeed; co_await NextFrame()) {
                reached = Lerp(start, to, (Time::Now() - begun) / animSpeed);
                if (dot) dot->transform().SetLocalScale(reached);
            }
        }
        // The last interpolated value stops short of the target, so the exact resting size is set
        // here and small differences do not add up.
        if (dot) dot->transform().SetLocalScale(scaleDot);
    }
}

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
        // A checked switch means readable text, the opposite of passwordInput. Both switches
        // follow the first field because the two fields change together.
        toggleShowPassword1->SetChecked(!passwordField->passwordInput);
        toggleShowPassword2->SetChecked(!passwordField->passwordInput);
    }
    ClearInfoMessage();
    // The stored values are loaded again at each activation and replace whatever an earlier visit
    // left in these members.
    email = Store::GetString(Store::prefsKeyEmail);
    rememberedCredential = Store::GetString(Store::prefsKeyPassword);
    if (!isAutoLogin) {
        SetField(emailField, email);
        // The field gets the placeholder while the real credential stays in rememberedCredential.
        if (!rememberedCredential.empty()) FillPassword(rememberedCredential);
    } else if (rememberedCredential.empty() && Session::IsLoggedIn()) {
        // An automatic login with nothing stored falls back on the account in memory. This has to
        // be read before clearUser below wipes it.
        rememberedCredential = Session::logged_password;
        if (email.empty()) email = Session::logged_email;
    }
    // Opening a login screen logs out in memory; the stored login stays.
    Session::clearUser();
    // A known address suggests an existing account, so the screen opens for login; without one it
    // opens for registration. An automatic login is in Login mode either way.
    mode = isAutoLogin || !email.empty() ? Mode::Login : Mode::Register;
    UpdateModeFields();
    if (isAutoLogin) {
        // An automatic login sends its request at once, without waiting for a press. OnLogin then
        // takes the values from the members and leaves the fields alone.
        OnLogin(false);
    } else if (emailField && !Platform::mobile()) {
        emailField->SetKeyboardInputActive(true);
    }
}

void CloudSave_Screen_Login::UpdateModeFields() {
    // An automatic login takes no input, so there is no form to arrange.
    if (isAutoLogin) return;
    const bool registering = mode == Mode::Register;
    // The two checkboxes act as a pair: one is checked exactly when the other is not. The fields
    // below belong to registration and are hidden for a login.
    if (switchLoginButtonCheckbox) switchLoginButtonCheckbox->SetChecked(!registering);
    if (switchRegisterButtonCheckbox) switchRegisterButtonCheckbox->SetChecked(registering);
    SetActive(repeatPasswordField.Get(), registering);
    SetActive(toggleShowPassword2.Get(), registering);
    SetActive(newsletterToggle.Get(), registering);
    SetActive(newsletterInfoButton.Get(), registering);
    SetText(loginButtonText.Get(), TranslateText(registering ? "tCloudButtonRegister" : "tCloudButtonLogin"));
}

void CloudSave_Screen_Login::OnClickSwitchLogin(bool) {
    // The click may already have changed the checkbox, so a refused switch redraws both from the
    // unchanged mode.
    if (IsRunning()) return UpdateModeFields();
    mode = Mode::Login;
    UpdateModeFields();
}

void CloudSave_Screen_Login::OnClickSwitchRegister(bool) {
    // As with the login tab, a press during a request only restores the checkboxes and leaves mode
    // alone.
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
    // The two password fields share one visibility, so it does not matter which switch was flipped
    // and the first parameter goes unnamed.
    ShowPasswords(on, {&toggleShowPassword1, &toggleShowPassword2}, {&passwordField, &repeatPasswordField});
}

void CloudSave_Screen_Login::FillPassword(std::string_view credential) {
    // Sets the credential and the placeholder together, because OnLogin uses the credential only
    // while the field still shows the placeholder. Filling the repeat field as well keeps the form
    // consistent in Register mode.
    rememberedCredential = credential;
    SetField(passwordField, kPasswordPlaceholder);
    SetField(repeatPasswordField, kPasswordPlaceholder);
}

void CloudSave_Screen_Login::OnLogin(bool confirmDeleteSaveOnRegister) {
    // Without a game there are no saves to export or ownership to check, so the login does not
    // start.
    if (IsRunning() || !Game()) return;
    bool newsletter = false;
    if (!isAutoLogin) {
        email = FieldText(emailField);
        if (!CloudSave_Utils::TestValidEmailFormat(email)) return InfoMessage("tCloudEnterValidEmailMessage", true);
        const std::string typed = FieldText(passwordField);
        // An untouched placeholder stands for the remembered credential. If nothing is remembered,
        // the same bullets count as an ordinary typed password.
        const bool remembered = !rememberedCredential.empty() && typed == kPasswordPlaceholder;
        // The remembered credential skips the length check, which would otherwise measure the
        // placeholder instead of the password.
        if (!remembered && TooShort(typed)) return WarnTooShort(*this);
        // A missing toggle counts as no consent to the newsletter.
        newsletter = newsletterToggle && newsletterToggle->IsChecked();
        if (mode == Mode::Register && !remembered && FieldText(repeatPasswordField) != typed) {
            return InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
        }
        // A remembered credential has been through MD5_encrypt already, so it is used as it is;
        // processing it again would give a value the account does not have.
        password = remembered ? rememberedCredential : CloudSave_Utils::MD5_encrypt(typed);
    } else {
        password = rememberedCredential;
    }

    if (mode == Mode::Register) {
        // A nonzero id means that the local save belongs to a cloud account. Registering another
        // account then needs the player's consent to delete that save, while id 0 goes straight on
        // to the terms.
        if (Game()->GetSaveCloudUserId() != 0) {
            if (!confirmDeleteSaveOnRegister) {
                // The input is set aside because the login screen may be activated again when the
                // message closes, which refills its fields from Store.
                // DeleteSaveOnRegisterCallback puts it back.
                confirmRegisterEmail = email;
                confirmRegisterPassword = password;
                confirmNewsletter = newsletter;
                // The two true arguments ask for OK and Cancel and for the warning mark. The
                // callback holds this, so the login screen has to outlive the question.
                return Controller().ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true,
                                                      true, this,
                                                      [this](bool result) { DeleteSaveOnRegisterCallback(result); });
            }
            // Reached only with the confirmation flag set, which DeleteSaveOnRegisterCallback
            // passes after the player has agreed.
            Game()->DeleteLocalSaveOnRegister();
        }
        // Registration sends nothing from here: the terms screen takes over the data and starts
        // the request once the terms are accepted.
        return Controller().ShowTermsOfUseScreen(email, password, newsletter);
    }
    auto& login = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this);
    // The first argument separates login (false) from registration (true). The local saves travel
    // with the login request.
    login.InitParams(false, email, password, newsletter, Game()->ExportGameSaves());
    StartRequest(login);
}

void CloudSave_Screen_Login::DeleteSaveOnRegisterCallback(bool result) {
    // The form is restored whatever the answer was, so after a refusal the player finds the
    // entries still in place.
    mode = Mode::Register;
    UpdateModeFields();
    SetField(emailField, confirmRegisterEmail);
    // With the placeholder back in both fields, the OnLogin call below takes the remembered branch
    // and uses the credential without processing it again.
    FillPassword(confirmRegisterPassword);
    if (newsletterToggle) newsletterToggle->SetChecked(confirmNewsletter);
    // The copies have done their work by now, and clearing them keeps one question's data from
    // reaching the next.
    confirmRegisterEmail.clear();
    confirmRegisterPassword.clear();
    confirmNewsletter = false;
    // True skips the question just answered; false here would ask it again.
    if (result) OnLogin(true);
}

void CloudSave_Screen_Login::OnStartCoroutine(CloudSave_ServerCoroutine& request) {
    CloudSave_Screen::OnStartCoroutine(request);
}

void CloudSave_Screen_Login::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the login screen")) return;
    // EndOfLogin destroys the request itself, so ForgetRequest is not called and only the
    // reference is dropped afterwards.
    EndOfLogin(dynamic_cast<CloudSave_ServerCoroutine_Login&>(request), false);
    runningCoroutine = nullptr;
}

void CloudSave_Screen_Login::OnBackFromTermsOfUse(std::string_view mail, std::string_view credential, bool newsletter) {
    mode = Mode::Register;
    UpdateModeFields();
    // The members are set as well as the fields because EndOfLogin reads email and password from
    // the members when it stores the login.
    email = mail;
    password = credential;
    SetField(emailField, mail);
    // The credential comes back already processed, so it returns as a remembered one behind the
    // placeholder. Pressing the button again then sends the same value.
    FillPassword(credential);
    if (newsletterToggle) newsletterToggle->SetChecked(newsletter);
}

void CloudSave_Screen_Login::OnBackFromTermsOfUseLogin(std::string_view mail, std::string_view credential,
                                                       bool newsletter, CloudSave_ServerCoroutine_Login& request) {
    // The data has to be restored first: EndOfLogin stores this screen's email and password as the
    // account's login.
    OnBackFromTermsOfUse(mail, credential, newsletter);
    EndOfLogin(request, true);
}

void CloudSave_Screen_Login::EndOfLogin(CloudSave_ServerCoroutine_Login& request, bool fromTermsOfUse) {
    // Two results are read separately: whether the login worked, and whether the reply carried
    // saves. A login can succeed without saves.
    const bool succeeded = request.GetResult(), received = request.GetLoadSaveResult();
    CloudSave_Saves cloud;
    // The saves are copied because the request that owns them is destroyed on the next line.
    if (received) cloud.Copy(request.GetLoadedSaves());
    request.Destroy();
    // When the terms screen ran the request, this screen's OnEndCoroutine is not involved, so the
    // reference is dropped here instead.
    if (fromTermsOfUse) runningCoroutine = nullptr;

    if (!succeeded) {
        // A failed automatic login is reported to the controller, as the player has no form to
        // correct. After a failed manual login the form simply stays open.
        if (isAutoLogin) Controller().On_LoginScreen_FailedAutoLogin();
        return;
    }
    // The registration's reply has already filled in the account: only the address and credential are added here.
    ClearInfoMessage();
    Session::logged_email = email;
    Session::logged_password = password;
    // Store is written only after a login through the form; an automatic one took its data from
    // there or from Session.
    if (!isAutoLogin) {
        Store::SetString(Store::prefsKeyEmail, email);
        Store::SetString(Store::prefsKeyPassword, password);
        Store::Save();
    }
    if (received) {
        // The local save belongs to a cloud account but this account's cloud is empty, so going on
        // would mix the two. With owner 7 and no cloud saves the player is asked; with owner 0, or
        // with any cloud save, the login completes at once.
        if (Game() && Game()->GetSaveCloudUserId() != 0 && cloud.GetSavesCount() == 0) {
            // The empty cloud state is passed on before the question, so it is in place whichever
            // answer follows.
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
        // On consent the local save is deleted before the controller completes the login, so the
        // next screen does not start from the old one.
        if (Game()) Game()->DeleteLocalSaveOnRegister();
        return Controller().On_LoginScreen_LoggedIn();
    }
    // Refusing cancels the login in memory and shows the login screen again, leaving the local
    // save untouched. The stored address and credential are not removed here.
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
    // The screen keeps its own copies, since the views passed in belong to the caller and the data
    // is needed again when the reply arrives.
    email = mail;
    password = credential;
    newsletter = signUp;
}

void CloudSave_Screen_TermsOfUse::OnClickYes() {
    // One registration at a time: a second press while it runs would register twice.
    if (IsRunning()) return;
    auto& registration = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this);
    // True marks a registration, and the empty braces mean that no local saves go with it. The
    // password is already in processed form.
    registration.InitParams(true, email, password, newsletter, {});
    StartRequest(registration);
}

void CloudSave_Screen_TermsOfUse::OnClickNo() {
    // The controller has to go back first: opening the login screen refills its fields from Store,
    // and the entered values are then laid over them.
    Controller().On_TermsOfUseScreen_No();
    if (auto* login = Controller().loginScreen.Get()) login->OnBackFromTermsOfUse(email, password, newsletter);
}

void CloudSave_Screen_TermsOfUse::InfoMessage(std::string_view strMsg, bool warning) {
    // The message is held back instead of shown, because this screen closes when the request ends.
    // OnEndCoroutine passes it to the login screen.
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
    // This call switches back to the login screen, whose activation clears both its message and
    // Session. The steps below must therefore come after it.
    controller.On_TermsOfUseScreen_No();
    // The account is put back only after a successful registration; after a failure the session
    // stays logged out.
    if (request.GetResult()) Session::RestoreAccount(account);
    CloudSave_Screen_Login* login = controller.loginScreen.Get();
    if (login && !infoMsg1.empty()) {
        // A message with one part and a message with two go through different overloads. A failure
        // text stays visible on the login screen, while after a success EndOfLogin clears it.
        infoMsg2.empty() ? login->InfoMessage(infoMsg1, infoMsgWarning)
                         : login->InfoMessage(infoMsg1, infoMsg2, infoMsgWarning);
    }
    // The held text is cleared so that a later registration without a message of its own does not
    // repeat it.
    infoMsg1.clear();
    infoMsg2.clear();
    infoMsgWarning = false;
    auto& registration = dynamic_cast<CloudSave_ServerCoroutine_Login&>(request);
    if (login) {
        // Ownership passes to the login screen here, and EndOfLogin destroys the request. The
        // entered data goes along because reopening has reset the form.
        login->OnBackFromTermsOfUseLogin(email, password, newsletter, registration);
    } else {
        // With no login screen to take the request over, it has to be destroyed here, since the
        // reference to it has already been dropped.
        registration.Destroy();
    }
}

// Account menu -----------------------------------------------------------------------------------------------------

void CloudSave_Screen_Menu::Describe(TypeBuilder<CloudSave_Screen_Menu>& type) {
    using Self = CloudSave_Screen_Menu;
    DescribeScreen(type);
    type.Field("loginInfoText", &Self::loginInfoText)
        .Field("loginInfoText2", &Self::loginInfoText2)
        .Field("previewLabelsText", &Self::previewLabelsText)
        .Field("localSavePreviewText", &Self::localSavePreviewText)
        .Field("cloudSavePreviewText", &Self::cloudSavePreviewText)
        .Field("importButton", &Self::importButton)
        .Field("importButtonDisabled", &Self::importButtonDisabled)
        .Field("exportButton", &Self::exportButton)
        .Field("exportButtonDisabled", &Self::exportButtonDisabled)
        .Field("checkboxShowEmail", &Self::checkboxShowEmail)
        .Method("OnClickImport", &Self::OnClickImport)
        .Method("OnClickExport", &Self::OnClickExport)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("OnClickSettings", &Self::OnClickSettings)
        .Method("OnClickSetPassword", &Self::OnClickSetPassword)
        .Method("OnClickLogout", &Self::OnClickLogout)
        .Method("OnSwitchShowEmail", &Self::OnSwitchShowEmail);
}

std::string CloudSave_Screen_Menu::MaskedEmail(std::string_view email) {
    const size_t at = email.find('@');
    // An @ in first place leaves nothing to hide, and without an @ there is no name part to find,
    // so in both cases the text is returned unmasked.
    if (at == 0 || at == email.npos) return std::string(email);
    std::string masked;
    // One bullet per character keeps the length of the name visible: three characters become three
    // bullets, whatever their size in bytes.
    for (int i = 0; i < CharacterCount(email.substr(0, at)); ++i) masked += "•";
    return masked + std::string(email.substr(at));
}

void CloudSave_Screen_Menu::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    FillLoginInfo();
    // Both buttons stay off until a comparison has shown which direction makes sense.
    EnableImportExportButtons(false, false);
    if (!Game()) return;
    const std::string allLabels = Game()->GetSavePreviewLabels();
    const std::vector<std::string_view> labels = Split(allLabels, '\n');
    for (size_t i = 0; i < previewLabelsText.size(); ++i) {
        TextMesh* label = previewLabelsText[i].Get();
        // Slots without a label are hidden, so a game with fewer lines than the layout leaves no
        // old text behind.
        SetActive(label, i < labels.size());
        if (i < labels.size()) SetText(label, std::string(labels[i]));
    }
    // The menu works on this copy of the local saves from here on, including for the upload.
    localSaves = Game()->ExportGameSaves();
    SetText(localSavePreviewText.Get(), Game()->GetSavePreview(localSaves));
    // The cloud saves are downloaded once and then reused from Session, so reopening the menu
    // needs no new request.
    if (Session::cloudSaveReceived) return UpdateAfterReceivedCloudSave();
    SetText(cloudSavePreviewText.Get(), "");
    StartRequest(CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_LoadGameSave>(this));
}

void CloudSave_Screen_Menu::FillLoginInfo() {
    // Without a checkbox there is no way to reveal the address, so it is then shown in full.
    const bool show = !checkboxShowEmail || checkboxShowEmail->IsChecked();
    SetText(loginInfoText.Get(), show ? Session::logged_email : MaskedEmail(Session::logged_email));
    // Delays the checkbox adjustment to the second update after the text was set.
    adjustCheckboxShowEmail = 2;
    SetText(loginInfoText2.Get(), CloudSave_UserSession::GetStringUIDFromAccountID(Session::logged_account_id));
}

void CloudSave_Screen_Menu::EnableImportExportButtons(bool import, bool exporting) {
    // The button is switched through Offer by name, while its disabled counterpart is a separate
    // object shown in its place.
    if (importButton) importButton->Offer("SetEnabled", import);
    SetActive(importButtonDisabled.Get(), !import);
    if (exportButton) exportButton->Offer("SetEnabled", exporting);
    SetActive(exportButtonDisabled.Get(), !exporting);
}

void CloudSave_Screen_Menu::UpdateAfterReceivedCloudSave() {
    if (!Game()) return;
    SetText(cloudSavePreviewText.Get(), Game()->GetSavePreview(Session::cloudSaves));
    // The order of arguments matters: Better means that the cloud is ahead, which makes import the
    // useful direction, and Worse does the same for export.
    const Compare compare = Game()->CompareSave(Session::cloudSaves, localSaves);
    bool import = compare == Compare::Better || compare == Compare::Conflict;
    bool exporting = compare == Compare::Worse || compare == Compare::Conflict;
    if (compare == Compare::Conflict) {
        const std::uint32_t owner = Game()->GetSaveCloudUserId();
        // Uploading a save owned by a different account is ruled out, so such a conflict can be
        // settled by import alone. An unowned save, with id 0, may still go either way.
        if (owner != 0 && owner != Session::logged_account_id) {
            exporting = false;
            InfoMessage("tCloudMessageSavesConflictInfoCloudMenuDifferentCloudUsers", true);
        } else {
            InfoMessage("tCloudMessageSavesConflictInfoCloudMenu", true);
        }
    }
    EnableImportExportButtons(import, exporting);
    if (compare == Compare::Worse && Session::cloudSaves.GetSavesCount() == 0) OnClickExport();
}

void CloudSave_Screen_Menu::Update() {
    const float now = Time::Now();
    for (float* pending : {&confirmImportOlderTime, &confirmExportOlderTime}) {
        // The comparison is strict: a question asked at 12.0 still counts at 17.0 and lapses on
        // the first update after that.
        if (*pending > 0 && now - *pending > kConfirmSeconds) {
            *pending = 0;
            ClearInfoMessage();
        }
    }
    // The test for a positive count stops the countdown at 0, so the adjustment happens once for
    // each change of the text.
    if (adjustCheckboxShowEmail > 0 && --adjustCheckboxShowEmail == 0 && checkboxShowEmail) {
        checkboxShowEmail->object().Offer("AdjustToText");
    }
}

void CloudSave_Screen_Menu::OnClickExport() {
    if (IsRunning() || confirmImportOlderTime > 0 || !Game()) return;
    // The arguments are the other way round from UpdateAfterReceivedCloudSave: here the local save
    // is rated, and Worse means that the upload would replace a better cloud save.
    if (Game()->CompareSave(localSaves, Session::cloudSaves) == Compare::Worse && confirmExportOlderTime == 0) {
        InfoMessage("tCloudConfirmExportWorseSaveMessage", false);
        // A value of 0 is reserved for "not asked", so a clock reading of 0 is raised to 0.001.
        confirmExportOlderTime = std::max(Time::Now(), 0.001f);
        return;
    }
    if (std::exchange(confirmExportOlderTime, 0.0f) > 0) ClearInfoMessage();
    Controller().SetLastStoreTime();
    auto& store = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_StoreGameSave>(this);
    store.InitParams(localSaves);
    StartRequest(store);
}

void CloudSave_Screen_Menu::OnClickImport() {
    // With no cloud saves there is nothing to import, and a pending export question has to be
    // confirmed or lapse first.
    if (IsRunning() || confirmExportOlderTime > 0 || Session::cloudSaves.GetSavesCount() == 0 || !Game()) return;
    // The first press on a worse cloud save only asks. The second finds the time set, skips this
    // block and imports.
    if (Game()->CompareSave(Session::cloudSaves, localSaves) == Compare::Worse && confirmImportOlderTime == 0) {
        InfoMessage("tCloudConfirmImportWorseSaveMessage", false);
        confirmImportOlderTime = std::max(Time::Now(), 0.001f);
        return;
    }
    confirmImportOlderTime = 0;
    Game()->ImportGameSave(Session::cloudSaves);
    // Both sides now hold the same saves, so the preview is redrawn from the copy and both buttons
    // go off.
    localSaves.Copy(Session::cloudSaves);
    SetText(localSavePreviewText.Get(), Game()->GetSavePreview(localSaves));
    EnableImportExportButtons(false, false);
    ClearInfoMessage();
}

void CloudSave_Screen_Menu::OnClickBack() {
    Controller().On_MenuScreen_Back();
}

void CloudSave_Screen_Menu::OnClickSettings() {
    Controller().On_MenuScreen_Settings();
}

void CloudSave_Screen_Menu::OnClickSetPassword() {
    if (!IsRunning()) Controller().On_MenuScreen_SetPassword();
}

void CloudSave_Screen_Menu::OnClickLogout() {
    if (!IsRunning()) Controller().On_MenuScreen_Logout();
}

void CloudSave_Screen_Menu::OnStartCoroutine(CloudSave_ServerCoroutine& request) {
    if (&request != runningCoroutine.Get()) return CloudSave_Screen::OnStartCoroutine(request);
    // A request that is under way makes any pending question outdated, so both are withdrawn along
    // with their message.
    confirmImportOlderTime = confirmExportOlderTime = 0;
    ClearInfoMessage();
    EnableImportExportButtons(false, false);
    if (request.GetCoroutineType() == CoroutineType::LoadGameSave) {
        SetText(cloudSavePreviewText.Get(), TranslateText("tCloudDownloadingCloudSaveInfo"));
    }
}

void CloudSave_Screen_Menu::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the account menu")) return;
    if (auto* download = dynamic_cast<CloudSave_ServerCoroutine_LoadGameSave*>(&request)) {
        if (download->GetResult()) {
            ClearInfoMessage();
            const CloudSave_Saves received = download->GetResultLoadedSaves();
            Controller().OnReceivedCloudSave(this, received, true);
        }
        UpdateAfterReceivedCloudSave();
    } else if (auto* upload = dynamic_cast<CloudSave_ServerCoroutine_StoreGameSave*>(&request)) {
        if (upload->GetResult()) {
            // The snapshot that was sent is also what the controller is told about, so the record
            // of the cloud matches the upload.
            Controller().OnSendSaveToCloud(this, localSaves);
            ClearInfoMessage();
            if (Game()) SetText(cloudSavePreviewText.Get(), Game()->GetSavePreview(Session::cloudSaves));
            EnableImportExportButtons(false, false);
        } else {
            // A failed upload repeats the comparison, which sets the buttons again after
            // OnStartCoroutine switched them off.
            UpdateAfterReceivedCloudSave();
        }
    } else {
        Log::Error("CloudSave: the account menu heard the end of a {} request", NameOf(request.GetCoroutineType()));
    }
    ForgetRequest();
}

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
        // The player's flip is undone on screen, so the switch does not show a choice that was not
        // sent.
        if (newsletterToggle) newsletterToggle->SetChecked(Session::newsletter_agree);
        return;
    }
    Session::newsletter_agree = signedUp;
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_SetNewsletter>(this);
    // The parameters are set before StartRequest, the order the other request handlers here keep
    // as well.
    request.InitParams(signedUp);
    StartRequest(request);
}

void CloudSave_Screen_Settings::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (IsRunningRequest(request, "the account settings")) ForgetRequest();
}

// Message ----------------------------------------------------------------------------------------------------------

void CloudSave_Screen_Message::Describe(TypeBuilder<CloudSave_Screen_Message>& type) {
    using Self = CloudSave_Screen_Message;
    DescribeScreen(type);
    type.Field("messageText", &Self::messageText)
        .Field("textWarning", &Self::textWarning)
        .Field("buttonOK", &Self::buttonOK)
        .Field("buttonCancel", &Self::buttonCancel)
        .Field("buttonClose", &Self::buttonClose)
        .Method("OnClickOK", &Self::OnClickOK)
        .Method("OnClickCancel", &Self::OnClickCancel)
        .Method("OnClickClose", &Self::OnClickClose);
}

void CloudSave_Screen_Message::Init(std::string_view text, bool okcancel, bool warning, CloudSave_Screen* backTo,
                                    std::function<void(bool)> answer) {
    SetText(messageText.Get(), std::string(text));
    // This may be null, as in the login screen's question about an empty cloud account; it is
    // passed to the controller unchanged.
    backToScreen = backTo;
    resultCallback = std::move(answer);
    // OK and Cancel appear together and Close appears without them, so there is a button to leave
    // by in both forms.
    SetActive(buttonOK.Get(), okcancel);
    SetActive(buttonCancel.Get(), okcancel);
    SetActive(buttonClose.Get(), !okcancel);
    SetActive(textWarning.Get(), warning);
}

void CloudSave_Screen_Message::Close(bool result) {
    // Exchanging the callback for an empty one first means that it is handed over once, and that
    // Init can set a new one while the answer is being handled.
    const std::function<void(bool)> answer = std::exchange(resultCallback, {});
    Controller().On_MessageScreen_Closed(backToScreen.Get(), answer, result);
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
    // The value from an earlier attempt is dropped, so newPassword is empty until a new request
    // has been prepared.
    newPassword.clear();
    SetText(emailText.Get(), Session::logged_email);
    for (const auto* field : {&oldPasswordField, &newPasswordField, &repeatNewPasswordField}) SetField(*field, "");
    passwordChanged = false;
    if (toggleShowOldPassword && toggleShowNewPassword && toggleShowRepeatPassword && oldPasswordField) {
        const bool shown = !oldPasswordField->passwordInput;
        for (const auto* toggle : {&toggleShowOldPassword, &toggleShowNewPassword, &toggleShowRepeatPassword}) {
            (*toggle)->SetChecked(shown);
        }
    }
}

void CloudSave_Screen_ChangePassword::OnClickChangePassword() {
    if (IsRunning() || passwordChanged) return;
    const std::string old = FieldText(oldPasswordField), fresh = FieldText(newPasswordField);
    if (old.empty()) return InfoMessage("tCloudOldPasswordEmptyMessage", true);
    if (TooShort(fresh)) return WarnTooShort(*this);
    // The repeat is compared as typed text, before MD5_encrypt is applied to either password.
    if (FieldText(repeatNewPasswordField) != fresh) return InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
    // This member and not the field is what OnEndCoroutine stores, so later typing cannot put a
    // wrong credential into Store.
    newPassword = CloudSave_Utils::MD5_encrypt(fresh);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_ChangePassword>(this);
    request.InitParams(CloudSave_Utils::MD5_encrypt(old), newPassword);
    StartRequest(request);
}

void CloudSave_Screen_ChangePassword::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the password screen")) return;
    // The outcome is read before ForgetRequest, and it also locks the button after a success.
    passwordChanged = request.GetResult();
    ForgetRequest();
    if (!passwordChanged) return;
    InfoMessage("tCloudPasswordChangedInfo", false);
    // The processed form is stored, matching what the login screen expects of a remembered
    // credential.
    Session::logged_password = newPassword;
    Store::SetString(Store::prefsKeyPassword, newPassword);
    Store::Save();
}

void CloudSave_Screen_ChangePassword::OnClickBack() {
    Controller().On_MenuScreen_Settings();
}

void CloudSave_Screen_ChangePassword::OnSwitchShowPassword(bool on) {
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
    SetField(emailField, Store::GetString(Store::prefsKeyEmail));
}

void CloudSave_Screen_ResetPassword::OnClickResetPassword() {
    if (IsRunning() || passwordSend) return;
    const std::string email = FieldText(emailField);
    if (!CloudSave_Utils::TestValidEmailFormat(email)) return InfoMessage("tCloudEnterValidEmailMessage", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_SendResetPassword>(this);
    request.InitParams(email);
    StartRequest(request);
}

void CloudSave_Screen_ResetPassword::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the reset screen")) return;
    // The flag takes the result directly, so a failure leaves the button usable and a success
    // blocks a second message.
    passwordSend = request.GetResult();
    ForgetRequest();
    if (passwordSend) InfoMessage("tCloudSendResetPasswordDoneInfo", false);
}

void CloudSave_Screen_ResetPassword::OnClickBack() {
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
    // The field keeps its visibility from the last visit, so the switch is set to match it instead
    // of the reverse.
    if (toggleShowPassword && passwordField) toggleShowPassword->SetChecked(!passwordField->passwordInput);
}

void CloudSave_Screen_DeleteAccount::OnClickDelete() {
    if (IsRunning()) return;
    const std::string typed = FieldText(passwordField);
    if (typed.empty()) return InfoMessage("tEnterPassword", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_DeleteAccount>(this);
    // The typed password is processed like the one at login, so the server can compare the same
    // form.
    request.InitParams(CloudSave_Utils::MD5_encrypt(typed));
    StartRequest(request);
}

void CloudSave_Screen_DeleteAccount::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the deletion screen")) return;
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
    // Surrounding blanks are removed before the test, so a pasted code with a trailing space works
    // and blanks alone are refused.
    const std::string code(Trim(FieldText(codeField)));
    if (code.empty()) return InfoMessage("tCloudPromoCodeInvalidCode", true);
    if (!Game() || !Game()->HaveSaveForPromoCode()) return InfoMessage("tCloudPromoCodeNoSave", true);
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_RedeemCode>(this);
    request.InitParams(code);
    StartRequest(request);
}

void CloudSave_Screen_RedeemCode::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (!IsRunningRequest(request, "the code screen")) return;
    auto& redeemed = dynamic_cast<CloudSave_ServerCoroutine_RedeemCode&>(request);
    const bool result = redeemed.GetResult();
    // Both results are taken as copies, because the request must not be touched after
    // ForgetRequest.
    const std::string sku = redeemed.GetResultSku();
    ForgetRequest();
    if (!result || !Game()) return;
    ClearInfoMessage();
    SetField(codeField, "");
    SetActive(messageWnd.Get(), true);
    // The {0} in the translated text becomes the product's display name, which the game looks up
    // from the returned sku.
    SetText(messageText.Get(),
            Replace(TranslateText("tCloudPromoCodeSuccessMSG"), "{0}", Game()->GetPromoCodeSkuName(sku)));
    Game()->OnUsePromoCode(sku);
}

void CloudSave_Screen_RedeemCode::OnClickBack() {
    Controller().On_MenuScreen_Settings();
}

}  // namespace dovrask
