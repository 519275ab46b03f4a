#pragma once

#include <optional>

#include "cloud/cloud_save_game_interface.h"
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

    void SetLastStoreTime();
    void OnReceivedCloudSave(const Object* onScreen, const CloudSave_Saves& cloudSaves, bool compareAndImport);
    void OnSendSaveToCloud(const Object* onScreen, const CloudSave_Saves& localSaves);
    void ShowConflictMessage();
    void ShowConflictMessageAfterLoad() { showConflictMessageAfterLoadLevel = true; }

    void OnStartCoroutine(CloudSave_ServerCoroutine&) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine& request) override;
    /// Writes the status line.
    void InfoMessage(std::string_view strMsg, bool warning) override;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) override;

    /// `loginScreen` of the account scene: none outside it.
    Ref<Object> loginScreen;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;

    void SendChangedLocalSave();
    void StartBackgroundStore(const CloudSave_Saves& saves);
    void AfterSceneLoad();
    /// An "<ERROR=" reply as its translated key and detail, anything else through the adapter.
    static std::string TranslateWithErrorParse(std::string_view text);

    static inline CloudSave_Controller* instance = nullptr;
    static inline bool firstRun = true;

    Ref<CloudSave_ServerCoroutine_Login> backgroundLoginCoroutine;
    float backgroundLoginStartTime = 0;
    Ref<CloudSave_ServerCoroutine_StoreGameSave> backgroundStoreCoroutine;
    float backgroundStoreStartTime = 0;
    RoutineHandle backgroundLoginRun, backgroundStoreRun;
    DateTime lastStoreTime;
    bool lastStoreTimeValid = false;
    Ref<Object> statusLineObject;
    bool destroyingUnwantedThis = false;
    bool showConflictMessageAfterLoadLevel = false;
};

}  // namespace dovrask
