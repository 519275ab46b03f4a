/*
 * Runs the account menu, where the player compares the local saves with those in the cloud and
 * copies one side over the other. Activation takes a snapshot of the local saves, then either uses
 * the cloud saves already held in Session or starts a download; both ways lead to
 * UpdateAfterReceivedCloudSave, which compares the two sides and decides which copy buttons are
 * on. The import and export handlers compare again and ask for a second press when the side being
 * copied is the worse one. The click handlers refuse to start a request while another is running,
 * and OnStartCoroutine and OnEndCoroutine report its progress to the screen.
 */
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_screen_helpers.h"
#include "cloud/cloud_save_screens.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace screens;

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

// Puts one bullet for each character before the @, so a four-letter name gives four bullets
// followed by the unchanged rest. Text without an @, or with nothing before it, comes back as it
// is.
std::string CloudSave_Screen_Menu::MaskedEmail(std::string_view email) {
    const size_t at = email.find('@');
    if (at == 0 || at == email.npos) return std::string(email);
    std::string masked;
    for (int i = 0; i < CharacterCount(email.substr(0, at)); ++i) masked += "•";
    return masked + std::string(email.substr(at));
}

void CloudSave_Screen_Menu::ActivateScreen() {
    object().SetActive(true);
    ClearInfoMessage();
    FillLoginInfo();
    EnableImportExportButtons(false, false);
    if (!Game()) return;
    const std::string allLabels = Game()->GetSavePreviewLabels();
    // The views in labels point into allLabels, which therefore has to stay alive through the
    // loop. With three text slots and two labels, the third slot is switched off.
    const std::vector<std::string_view> labels = Split(allLabels, '\n');
    for (size_t i = 0; i < previewLabelsText.size(); ++i) {
        TextMesh* label = previewLabelsText[i].Get();
        SetActive(label, i < labels.size());
        if (i < labels.size()) SetText(label, std::string(labels[i]));
    }
    // This snapshot feeds the local preview, the comparisons and the upload. An import replaces
    // it, and so does the next activation.
    localSaves = Game()->ExportGameSaves();
    SetText(localSavePreviewText.Get(), Game()->GetSavePreview(localSaves));
    // A download is started only if Session has no cloud saves yet; the comparison then waits for
    // OnEndCoroutine.
    if (Session::cloudSaveReceived) return UpdateAfterReceivedCloudSave();
    SetText(cloudSavePreviewText.Get(), "");
    StartRequest(CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_LoadGameSave>(this));
}

void CloudSave_Screen_Menu::FillLoginInfo() {
    const bool show = !checkboxShowEmail || checkboxShowEmail->IsChecked();
    SetText(loginInfoText.Get(), show ? Session::logged_email : MaskedEmail(Session::logged_email));
    // Update counts this down: 2 becomes 1 on the next update and 0 on the one after, and that is
    // when the checkbox is told to adjust to its text.
    adjustCheckboxShowEmail = 2;
    SetText(loginInfoText2.Get(), CloudSave_UserSession::GetStringUIDFromAccountID(Session::logged_account_id));
}

void CloudSave_Screen_Menu::EnableImportExportButtons(bool import, bool exporting) {
    if (importButton) importButton->Offer("SetEnabled", import);
    // The disabled object is the opposite of its button, so both must be switched together.
    SetActive(importButtonDisabled.Get(), !import);
    if (exportButton) exportButton->Offer("SetEnabled", exporting);
    SetActive(exportButtonDisabled.Get(), !exporting);
}

void CloudSave_Screen_Menu::UpdateAfterReceivedCloudSave() {
    if (!Game()) return;
    SetText(cloudSavePreviewText.Get(), Game()->GetSavePreview(Session::cloudSaves));
    // The result rates the cloud saves against the local ones: Better allows import, Worse allows
    // export, Conflict allows both, and anything else leaves both buttons off.
    const Compare compare = Game()->CompareSave(Session::cloudSaves, localSaves);
    bool import = compare == Compare::Better || compare == Compare::Conflict;
    bool exporting = compare == Compare::Worse || compare == Compare::Conflict;
    if (compare == Compare::Conflict) {
        const std::uint32_t owner = Game()->GetSaveCloudUserId();
        // A local save that belongs to another account may not be uploaded to this one. With owner
        // 7 and account 9 logged in, only import stays on; with owner 0 or 9 both do.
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
        // Zero means that no question is pending. The message goes away together with the pending
        // time, so the question is not left on screen once a press would no longer confirm it.
        if (*pending > 0 && now - *pending > kConfirmSeconds) {
            *pending = 0;
            ClearInfoMessage();
        }
    }
    if (adjustCheckboxShowEmail > 0 && --adjustCheckboxShowEmail == 0 && checkboxShowEmail) {
        checkboxShowEmail->object().Offer("AdjustToText");
    }
}

void CloudSave_Screen_Menu::OnClickExport() {
    // A pending import question blocks export, and OnClickImport does the reverse, so at most one
    // of the two waits for its second press.
    if (IsRunning() || confirmImportOlderTime > 0 || !Game()) return;
    if (Game()->CompareSave(localSaves, Session::cloudSaves) == Compare::Worse && confirmExportOlderTime == 0) {
        InfoMessage("tCloudConfirmExportWorseSaveMessage", false);
        // The lower bound keeps the stored time above 0 even if the clock reads 0, since 0 would
        // mean that nothing had been asked.
        confirmExportOlderTime = std::max(Time::Now(), 0.001f);
        return;
    }
    // A time above 0 here marks the confirming press; it is reset and its question removed before
    // the upload starts.
    if (std::exchange(confirmExportOlderTime, 0.0f) > 0) ClearInfoMessage();
    Controller().SetLastStoreTime();
    auto& store = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_StoreGameSave>(this);
    store.InitParams(localSaves);
    StartRequest(store);
}

void CloudSave_Screen_Menu::OnClickImport() {
    if (IsRunning() || confirmExportOlderTime > 0 || Session::cloudSaves.GetSavesCount() == 0 || !Game()) return;
    if (Game()->CompareSave(Session::cloudSaves, localSaves) == Compare::Worse && confirmImportOlderTime == 0) {
        InfoMessage("tCloudConfirmImportWorseSaveMessage", false);
        confirmImportOlderTime = std::max(Time::Now(), 0.001f);
        return;
    }
    confirmImportOlderTime = 0;
    Game()->ImportGameSave(Session::cloudSaves);
    // After the import the snapshot has to equal the cloud saves, or the preview and later
    // comparisons would still describe the replaced save.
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
    // A request this screen is not waiting for goes to the base class. Its own request cancels
    // pending questions and locks both buttons until the end is handled.
    if (&request != runningCoroutine.Get()) return CloudSave_Screen::OnStartCoroutine(request);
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
        // This also runs after a failed download, because OnStartCoroutine turned the buttons off
        // and they have to be set again from what Session holds.
        UpdateAfterReceivedCloudSave();
    } else if (auto* upload = dynamic_cast<CloudSave_ServerCoroutine_StoreGameSave*>(&request)) {
        if (upload->GetResult()) {
            Controller().OnSendSaveToCloud(this, localSaves);
            ClearInfoMessage();
            // The preview is read after OnSendSaveToCloud, so it shows whatever that call has made
            // of Session's cloud saves.
            if (Game()) SetText(cloudSavePreviewText.Get(), Game()->GetSavePreview(Session::cloudSaves));
            EnableImportExportButtons(false, false);
        } else {
            UpdateAfterReceivedCloudSave();
        }
    } else {
        Log::Error("CloudSave: the account menu heard the end of a {} request", NameOf(request.GetCoroutineType()));
    }
    // This comes last because download and upload point at the request itself.
    ForgetRequest();
}

}  // namespace dovrask
