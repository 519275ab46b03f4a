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

bool HasStoredLogin() {
    return !Store::GetString(Store::prefsKeyEmail).empty() && !Store::GetString(Store::prefsKeyPassword).empty();
}

/// When the account scene was first entered, written on the first entry. Something else in its place is logged and
/// written anew.
DateTime FirstStart(const DateTime& now) {
    const std::string stored = Store::GetString(Store::prefsKeyFirstTime);
    if (const std::optional<DateTime> first = DateTime::Parse(stored); first && first->IsValid()) return *first;
    if (!stored.empty()) Log::Warning("CloudSave: the first start \"{}\" is no date, so today is taken", stored);
    Store::SetString(Store::prefsKeyFirstTime, now.ToSortable());
    return now;
}

bool IsLaterDay(const DateTime& first, const DateTime& now) {
    return now - first >= std::chrono::hours(24) || first.day != now.day;
}

}  // namespace

void CloudSave_Controller::Describe(TypeBuilder<CloudSave_Controller>& type) {
    type.Field("loginScreen", &CloudSave_Controller::loginScreen);
}

CloudSave_Controller& CloudSave_Controller::Instance() {
    if (!instance) Object::Create("CloudSave_Controller").Add<CloudSave_Controller>();
    return *instance;
}

void CloudSave_Controller::ResetLastSendTime() {
    if (instance) instance->lastStoreTimeValid = false;
}

void CloudSave_Controller::TrySendChangedLocalSave() {
    if (instance) instance->SendChangedLocalSave();
}

void CloudSave_Controller::TrySendDeletedSave() {
    if (instance && Session::IsLoggedIn() && Game()) instance->StartBackgroundStore(Game()->ExportGameSaves());
}

bool CloudSave_Controller::WillOpenCloudStorageScene() {
    if (HasStoredLogin()) return false;
    const std::optional<DateTime> first = DateTime::Parse(Store::GetString(Store::prefsKeyFirstTime));
    return (first && IsLaterDay(*first, Clock::Local())) || Store::HasKey(Store::prefsKeyEmail);
}

bool CloudSave_Controller::FirstEntryGoesToMenu() {
    if (!std::exchange(firstRun, false)) return false;
    const DateTime now = Clock::Local();
    const bool laterDay = IsLaterDay(FirstStart(now), now);
    if (!laterDay && !Store::HasKey(Store::prefsKeyEmail)) return true;
    if (HasStoredLogin() && Game()) {
        auto& login = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_Login>(this, true);
        login.InitParams(false, Store::GetString(Store::prefsKeyEmail), Store::GetString(Store::prefsKeyPassword),
                         false, Game()->ExportGameSaves());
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

void CloudSave_Controller::SendChangedLocalSave() {
    if (!Session::IsLoggedIn() || loginScreen || !Game()) return;
    const CloudSave_Saves local = Game()->ExportGameSaves();
    if (Session::cloudSaveReceived && Game()->CompareSave(local, Session::cloudSaves) != Compare::Better) return;
    if (lastStoreTimeValid) {
        const auto since = std::chrono::duration<double, std::ratio<60>>(Clock::Local() - lastStoreTime);
        if (since.count() < Session::minimumDelayBetweenSavesInMinutes) return;
    }
    SetLastStoreTime();
    StartBackgroundStore(local);
}

void CloudSave_Controller::StartBackgroundStore(const CloudSave_Saves& saves) {
    // One still on its way is left to finish; its end is then only cleared away.
    auto& store = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_StoreGameSave>(this, true);
    store.InitParams(saves);
    backgroundStoreCoroutine = &store;
    backgroundStoreStartTime = Time::Now();
    store.Run(store.Run());
}

void CloudSave_Controller::OnEndCoroutine(CloudSave_ServerCoroutine& request) {
    if (&request == backgroundLoginCoroutine.Get()) {
        if (request.GetResult()) {
            Session::logged_email = Store::GetString(Store::prefsKeyEmail);
            Session::logged_password = Store::GetString(Store::prefsKeyPassword);
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
            if (backgroundLoginCoroutine->GetLoadSaveResult()) {
                OnReceivedCloudSave(nullptr, backgroundLoginCoroutine->GetLoadedSaves(), true);
            }
        }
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
    request.Destroy();
}

void CloudSave_Controller::OnReceivedCloudSave(const Object* onScreen, const CloudSave_Saves& cloudSaves,
                                               bool compareAndImport) {
    Session::cloudSaveReceived = true;
    Session::cloudSaves.Copy(cloudSaves);
    if (!compareAndImport || !Game()) return;
    static_cast<void>(onScreen);
    switch (Game()->CompareSave(Session::cloudSaves, Game()->ExportGameSaves())) {
        case Compare::Conflict: ShowConflictMessage(); break;
        case Compare::Worse: SendChangedLocalSave(); break;
        case Compare::Better: Game()->ImportGameSave(Session::cloudSaves); break;
        case Compare::Equal: break;
    }
}

void CloudSave_Controller::OnSendSaveToCloud(const Object*, const CloudSave_Saves& localSaves) {
    Session::cloudSaveReceived = true;
    const CloudSave_Saves previous = Session::cloudSaves;
    Session::cloudSaves.Copy(localSaves);
    // Properties that only the server adds, such as a published campaign's ratings, stay with the new text.
    for (const CloudSave_Save& old : previous.All()) {
        CloudSave_Save* kept = Session::cloudSaves.Find(old.name);
        if (!kept) continue;
        for (const auto& property : old.properties) {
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
    if (const std::optional<ServerError> error = CloudSave_Utils::ParseErrorCode(text)) {
        const std::string key = Game()->TranslateText(error->errorText);
        return error->errorExtCode.empty() ? key : fmt::format("{} {}", key, error->errorExtCode);
    }
    return Game()->TranslateText(text);
}

void CloudSave_Controller::InfoMessage(std::string_view strMsg, bool) {
    std::string line = TranslateWithErrorParse(strMsg);
    // Only keys that say "Error" get the prefix; the others read as plain news.
    if (Contains(strMsg, "Error") && Game()) {
        line = fmt::format("{} {}", Game()->TranslateText("tCloudMainMenuMessagePrefix"), line);
    }
    if (statusLineObject) SetText(statusLineObject->Get<TextMesh>(), std::move(line));
}

void CloudSave_Controller::InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) {
    std::string joined = fmt::format("{} {}", TranslateWithErrorParse(strMsg1), TranslateWithErrorParse(strMsg2));
    if (Contains(strMsg1, "Error") && Game()) {
        joined = fmt::format("{} {}", Game()->TranslateText("tCloudMainMenuMessagePrefix"), joined);
    }
    // Already translated: a key in the joined text would otherwise be looked up again.
    if (statusLineObject) SetText(statusLineObject->Get<TextMesh>(), std::move(joined));
    static_cast<void>(warning);
}

void CloudSave_Controller::WhenCreated() {
    Scene::WhenLoaded(*this, [this] { AfterSceneLoad(); });
    if (instance) {
        instance->loginScreen = loginScreen;
        destroyingUnwantedThis = true;
        return object().Destroy();
    }
    instance = this;
    object().Persist();
}

void CloudSave_Controller::WhenDestroyed() {
    if (instance == this) instance = nullptr;
}

void CloudSave_Controller::Update() {
    if (destroyingUnwantedThis) return;
    if (std::exchange(showConflictMessageAfterLoadLevel, false)) ShowConflictMessage();
    const float now = Time::Now();
    if (backgroundLoginCoroutine && now > backgroundLoginStartTime + CloudSave_Config::backgroundLoginTimeout) {
        backgroundLoginCoroutine->StopRoutines();
        backgroundLoginCoroutine->Destroy();
        backgroundLoginCoroutine = nullptr;
        backgroundLoginStartTime = 0;
        InfoMessage("tCloudErrorConnectionTimeout", true);
    }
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
    statusLineObject = Game()->GetCloudStatusLineObject();
    if (Session::IsLoggedIn()) {
        InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
    } else {
        InfoMessage("tCloudNotLoggedInInfo", false);
    }
    if (Game()->CanSendChangedLocalSaveInCurrentLevel()) SendChangedLocalSave();
}

}  // namespace dovrask
