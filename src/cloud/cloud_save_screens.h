#pragma once

#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_saves.h"
#include "cloud/cloud_save_screen.h"
#include "engine/core/math.h"

namespace dovrask {

// Lets a player log in to or register a cloud account, compare and transfer saves, and maintain
// the account, with one class for each step. Button handlers take the clicks, and screens that
// talk to the server get the request back through OnStartCoroutine or OnEndCoroutine. The login,
// terms and message screens hand results to each other by direct calls and callbacks, so values
// needed after such a detour are kept as members. The screens hold their widgets through Ref
// fields, and some of those may be unset.
class MUI_InputText;
// Used here only by reference, so this declaration is enough; code that reads the request's
// members needs the full definition.
class CloudSave_ServerCoroutine_Login;

/// What the cloud account is for, with a pulse of dots: offered at a first entry, and opened from the login screen.
class CloudSave_Screen_CloudInfo final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& type);

    void OnClickYes();
    // Closing towards the login counts as a Yes, while Back counts as a No, so each pair keeps the
    // same effect when one handler changes.
    void OnClickCloseToLogin() { OnClickYes(); }
    void OnClickNo();
    void OnClickBack() { OnClickNo(); }

    std::vector<Ref<Object>> animDots;
    Ref<Object> animDotBig;
    float animSpeed = 0.25f;

private:
    void WhenCreated() override;
    // Pulse starts at each enabling rather than once at creation, so the dots move again when the
    // screen is reopened.
    void WhenEnabled() override { Run(Pulse()); }
    void WhenStarted() override {}
    Routine Pulse();

    Vec3 scaleDot{1}, scaleDotBig{1};
};

/// Logs in or registers; the second instance, without an action button, logs in with the stored login at once.
class CloudSave_Screen_Login final : public CloudSave_Screen {
public:
    NESTED_ENUM(Mode, Register, Login);
    static void Describe(TypeBuilder<CloudSave_Screen_Login>& type);

    void ActivateScreen() override;
    void OnStartCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;

    // A press on the button always starts without consent to delete a save; true must come from
    // another caller within the class.
    void OnClickLogin() { OnLogin(false); }
    void OnClickSwitchLogin(bool switched);
    void OnClickSwitchRegister(bool switched);
    void OnClickBack();
    void OnClickShowInfo();
    void OnClickResetPassword();
    // The toggle passes only its state, so these two wrappers add which field is meant: switching
    // the second on becomes OnSwitchShowPassword(2, true).
    void OnSwitchShowPassword1(bool on) { OnSwitchShowPassword(1, on); }
    void OnSwitchShowPassword2(bool on) { OnSwitchShowPassword(2, on); }
    void OnBackFromTermsOfUse(std::string_view mail, std::string_view credential, bool newsletter);
    void OnBackFromTermsOfUseLogin(std::string_view mail, std::string_view credential, bool newsletter,
                                   CloudSave_ServerCoroutine_Login& request);

    // Two checkboxes stand for the single mode value, so they and mode have to agree.
    Ref<CloudSave_Checkbox> switchLoginButtonCheckbox, switchRegisterButtonCheckbox;
    Ref<TextMesh> loginButtonText;
    Ref<MUI_InputText> emailField, passwordField, repeatPasswordField;
    Ref<CloudSave_Checkbox> toggleShowPassword1, toggleShowPassword2, newsletterToggle;
    Ref<Object> newsletterInfoButton;
    Ref<Object> resetPasswordButton;

private:
    // The missing button text is what marks the automatic instance. Binding a text to that
    // instance would turn it into the manual form, and leaving it unbound on the manual one would
    // make that log in by itself.
    void WhenCreated() override { isAutoLogin = !loginButtonText; }
    void WhenStarted() override {}
    void UpdateModeFields();
    void OnLogin(bool confirmDeleteSaveOnRegister);
    void OnSwitchShowPassword(int num, bool on);
    void FillPassword(std::string_view credential);
    void EndOfLogin(CloudSave_ServerCoroutine_Login& request, bool fromTermsOfUse);
    // The answer arrives as a bare bool, so whatever the registration needs after the question has
    // to be stored beforehand.
    void DeleteSaveOnRegisterCallback(bool result);
    void DeleteSaveOnLoginToEmptyCallback(bool result);

    bool isAutoLogin = false;
    Mode mode = Mode::Register;
    std::string email, password, rememberedCredential;
    // Kept apart from email and password, so a registration waiting for an answer does not depend
    // on what those hold by then.
    std::string confirmRegisterEmail, confirmRegisterPassword;
    bool confirmNewsletter = false;
};

/// The terms of use, which a registration must pass; its Yes sends it.
class CloudSave_Screen_TermsOfUse final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_TermsOfUse>& type);

    void Init(std::string_view mail, std::string_view credential, bool signUp);
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    /// Held for the login screen, where the outcome shows.
    void InfoMessage(std::string_view strMsg, bool warning) override;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) override;

    void OnClickYes();
    void OnClickNo();

private:
    // Owned strings, because the string_view arguments of Init do not keep their text alive after
    // the call.
    std::string email, password;
    bool newsletter = false;
    // Two parts, matching the two-text InfoMessage; the one-text form has nothing for the second.
    std::string infoMsg1, infoMsg2;
    bool infoMsgWarning = false;
};

/// Who is logged in, and both careers side by side with import and export.
class CloudSave_Screen_Menu final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_Menu>& type);

    void ActivateScreen() override;
    void OnStartCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;

    void OnClickImport();
    void OnClickExport();
    void OnClickBack();
    void OnClickSettings();
    void OnClickSetPassword();
    void OnClickLogout();
    // The new state is ignored, since FillLoginInfo takes no argument and rebuilds the whole login
    // text.
    void OnSwitchShowEmail(bool) { FillLoginInfo(); }

    /// "pilot@x.io" as "•••••@x.io".
    static std::string MaskedEmail(std::string_view email);

    Ref<TextMesh> loginInfoText, loginInfoText2;
    std::vector<Ref<TextMesh>> previewLabelsText;
    Ref<TextMesh> localSavePreviewText, cloudSavePreviewText;
    // Each action has an enabled and a disabled object, so both of a pair must change together or
    // the player sees two buttons or none.
    Ref<Object> importButton, importButtonDisabled, exportButton, exportButtonDisabled;
    Ref<CloudSave_Checkbox> checkboxShowEmail;

private:
    void Update() override;
    void FillLoginInfo();
    void EnableImportExportButtons(bool import, bool exporting);
    void UpdateAfterReceivedCloudSave();

    CloudSave_Saves localSaves;
    // Import and export have a value each, so confirming one is not taken as confirming the other.
    float confirmImportOlderTime = 0, confirmExportOlderTime = 0;
    int adjustCheckboxShowEmail = 0;
};

/// The newsletter, and the way to the account's upkeep.
class CloudSave_Screen_Settings final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_Settings>& type);

    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;

    void OnClickBack();
    void OnClickChangePassword();
    void OnClickResetPassword();
    void OnClickDeleteAccount();
    void OnClickRedeemCode();
    void OnSwitchNewsletter(bool signedUp);

    Ref<CloudSave_Checkbox> newsletterToggle;
};

/// A text with OK and Cancel, or Close, that returns to a screen with the answer.
class CloudSave_Screen_Message final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_Message>& type);

    void Init(std::string_view text, bool okcancel, bool warning, CloudSave_Screen* backTo,
              std::function<void(bool)> answer);
    void OnClickOK() { Close(true); }
    void OnClickCancel() { Close(false); }
    // Close reports true, just as OK does; only Cancel gives false. A caller that shows a plain
    // notice therefore gets the same answer as from an accepted question.
    void OnClickClose() { Close(true); }

    Ref<TextMesh> messageText;
    Ref<Object> textWarning, buttonOK, buttonCancel, buttonClose;

private:
    void Close(bool result);

    Ref<CloudSave_Screen> backToScreen;
    // Calling an empty std::function throws std::bad_function_call, so a message without an answer
    // handler needs a test before the call. Objects the callback captures must still exist when
    // the player finally clicks.
    std::function<void(bool)> resultCallback;
};

// Takes the old password and the new one twice. The three visibility toggles share one handler
// that receives only a bool, so it cannot tell from its argument which of them was switched.
class CloudSave_Screen_ChangePassword final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_ChangePassword>& type);

    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnClickChangePassword();
    void OnClickBack();
    void OnSwitchShowPassword(bool on);

    Ref<TextMesh> emailText;
    Ref<MUI_InputText> oldPasswordField, newPasswordField, repeatNewPasswordField;
    Ref<CloudSave_Checkbox> toggleShowOldPassword, toggleShowNewPassword, toggleShowRepeatPassword;

private:
    std::string newPassword;
    bool passwordChanged = false;
};

// Requests a password reset for a typed address. Both the login and the settings screen have a
// handler for this, so the way back depends on where the player came from.
class CloudSave_Screen_ResetPassword final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_ResetPassword>& type);

    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnClickResetPassword();
    void OnClickBack();

    Ref<MUI_InputText> emailField;
    // Public so that the opening screen can set it. The value stays until written again, so each
    // way in has to set its own.
    bool backToSettings = false;

private:
    bool passwordSend = false;
};

// Deletes the account, with a password field on the screen so that a click need not be the only
// confirmation.
class CloudSave_Screen_DeleteAccount final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_DeleteAccount>& type);

    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnClickDelete();
    void OnClickBack();
    void OnSwitchShowPassword(bool on);

    Ref<MUI_InputText> passwordField;
    Ref<CloudSave_Checkbox> toggleShowPassword;
};

// Sends a typed code to the server and has its own message window and text beside the input field.
class CloudSave_Screen_RedeemCode final : public CloudSave_Screen {
public:
    static void Describe(TypeBuilder<CloudSave_Screen_RedeemCode>& type);

    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnClickRedeemCode();
    void OnClickBack();

    Ref<MUI_InputText> codeField;
    Ref<Object> messageWnd;
    Ref<TextMesh> messageText;
};

}  // namespace dovrask
