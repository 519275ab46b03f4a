/*
 * Runs the main menu: it leads to a career, the community menu, the cloud screen or the exit, and
 * shows notices and promotions. What arrives late (configuration, game list, login) is polled in
 * Update, with flags that end the one-time checks. The ways out share the loading flag, so that
 * one under way shuts out the others. One message box serves both the deletion of saves and
 * outside callers, who lend it a callback through ShowMessageBox; an answer goes to that callback
 * if there is one, and to the deletion steps otherwise.
 */
#include "menus/main_menu.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "foundation/small_records.h"
#include "menus/games_promo_screens.h"
#include "records/player.h"
#include "ui/buttons/buttons.h"
#include "ui/buttons/click_actions.h"
#include "ui/effects/switches.h"
#include "ui/fade.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kLastModeKey = "LastSelectedMode";
constexpr std::string_view kOpenSettingsKey = "OpenSettingsOnStart";
constexpr std::string_view kNewGamePromoKey = "NewGamePromoClick";

void ShowCareerCount(TextMesh* label, bool advanced) {
    const int count = Player::GetNationSavesCount(advanced);
    SetText(label, Trl::GetFormat(count == 1 ? "tModeCareersOne" : "tModeCareers", count));
    SetActive(label, count > 0);
}

// Adds underscores until the line is at least as wide as the label, measuring after each one, or
// until there are 16. With underscores 0.5 wide, a label of 2.2 gets five.
void Underline(const TextMesh& label, TextMesh& line) {
    constexpr size_t kLongest = 16;
    line.text = "_";
    while (line.text.size() < kLongest && line.WorldBounds().Size().x < label.WorldBounds().Size().x) line.text += '_';
}

/// The first store of the build's that the configuration names a link in, with the desktop store's id.
std::pair<std::string, std::string> NewGamePromotion() {
    const auto link = [](std::string_view store) {
        return GameConfig::GetConfigValue(fmt::format("NewGamePromo_{}", store));
    };
    // The first platform that matches decides, even if its link is empty; the later ones are then
    // not tried. The Mac build for Steam is kept out of the OSX test so that it reaches SteamLink.
    if (Platform::google()) return {link("GoogleLink"), ""};
    if (Platform::amazon()) return {link("AmazonAppstoreLink"), ""};
    if (Platform::udp_huawei()) return {link("UDPHuaweiLink"), ""};
    if (Platform::iOS()) return {link("IOSLink"), ""};
    if (Platform::macOsStandalone() && !Platform::steam()) return {link("OSXLink"), ""};
    if (Platform::winStore()) return {link("WinStoreLink"), ""};
    if (Platform::steam()) return {link("SteamLink"), link("SteamId")};
    return {};
}

void SendNewsletter(bool on) {
    CloudSave_UserSession::newsletter_agree = on;
    auto& request = CloudSave_ServerCoroutine::Instantiate<CloudSave_ServerCoroutine_SetNewsletter>(nullptr);
    request.InitParams(on);
    // The request's own Run makes the routine and hides the inherited Run that starts it, hence
    // the qualified call. The routine runs on the request, not on the menu.
    request.Component::Run(request.Run());
}

/// A button that a marker is still to place, or that is held down and goes back where it was when let go.
bool IsSettling(const Object* button) {
    // A missing button counts as settled, so PlaceMultiplayerButton gets as far as its own null
    // test and stops asking.
    if (!button) return false;
    BoolRef down;
    if (const auto* effect = button->Get<MUI_click_Effect>()) effect->IsDown(down);
    return down.val || button->GetInChildren<ChangeParentPosition>(eSearch::includeInactive);
}

// Empty outside these two stores, which makes ShowUpdateNotice show nothing.
std::string StorePage() {
    if (Platform::amazon()) return GameConfig::GetConfigValue("UpdatesLink_AmazonAppstore");
    return Platform::google() ? GameConfig::GetConfigValue("UpdatesLink_Google") : "";
}

}  // namespace

void MainMenu::Describe(TypeBuilder<MainMenu>& type) {
    using Self = MainMenu;
    // Two names differ from their functions: OnStartGameModeConfirm runs Start directly, with the
    // mode that is already set, and SaveSettings goes straight to MUI_data.
    type.Field("mainScreen", &Self::mainScreen)
        .Field("selectModeScreen", &Self::selectModeScreen)
        .Field("selectModeAdvancedSavesCount", &Self::selectModeAdvancedSavesCount)
        .Field("selectModeBasicSavesCount", &Self::selectModeBasicSavesCount)
        .Field("settingsScreen", &Self::settingsScreen)
        .Field("versionTexts", &Self::versionTexts)
        .Field("versionUnderscores", &Self::versionUnderscores)
        .Field("testBuildText", &Self::testBuildText)
        .Field("versionInfo", &Self::versionInfo)
        .Field("specialVersionInfo", &Self::specialVersionInfo)
        .Field("updateAvailableInfo", &Self::updateAvailableInfo)
        .Field("messageBoxWindow", &Self::messageBoxWindow)
        .Field("messageBoxText", &Self::messageBoxText)
        .Field("newLanguageChangeScreen", &Self::newLanguageChangeScreen)
        .Field("newLanguageChangeText", &Self::newLanguageChangeText)
        .Field("refusedSceneWindow", &Self::refusedSceneWindow)
        .Field("refusedSceneText", &Self::refusedSceneText)
        .Field("buttonStart", &Self::buttonStart)
        .Field("buttonAccount", &Self::buttonAccount)
        .Field("buttonCommunityNormal", &Self::buttonCommunityNormal)
        .Field("buttonCommunityPromo", &Self::buttonCommunityPromo)
        .Field("buttonMultiplayer", &Self::buttonMultiplayer)
        .Field("cloudLoggedOn", &Self::cloudLoggedOn)
        .Field("cloudLoggedOff", &Self::cloudLoggedOff)
        .Field("newGamePromoItem", &Self::newGamePromoItem)
        .Field("gamePromoScreen", &Self::gamePromoScreen)
        .Method("OnStartGame", &Self::OnStartGame)
        .Method("OnStartGameMode", &Self::OnStartGameMode)
        .Method("OnStartGameModeConfirm", &Self::Start)
        .Method("SaveSettings", &MUI_data::Save)
        .Method("OnExit", &Self::OnExit)
        .Method("OnCloud", &Self::OnCloud)
        .Method("OnStartCommunity", &Self::OnStartCommunity)
        .Method("OnDeleteSave", &Self::OnDeleteSave)
        .Method("OnMessageBoxYes", &Self::OnMessageBoxYes)
        .Method("OnMessageBoxNo", &Self::OnMessageBoxNo)
        .Method("OnApplyNewLanguageChange", &Self::OnApplyNewLanguageChange)
        .Method("ShowVersion", &Self::ShowVersion)
        .Method("OnShowMultiplayer", &Self::OnShowMultiplayer)
        .Method("OnNewGamePromoYes", &Self::OnNewGamePromoYes)
        .Method("OnNewGamePromoNo", &Self::OnNewGamePromoNo);
}

void MainMenu::WhenCreated() {
    if (!instance) instance = this;
    GamesPromoConfig::Init(&Trl::GetCurrentLanguageCode, &SendNewsletter, &GameConfig::GetConfigValue,
                           &GameConfig::GetConfigKeysAndValuesStartingWith);
    GamesPromoConfig::SetContentFolder(&GameConfig::GetServerUrl);
    ShowLoggedIn(CloudSave_UserSession::IsLoggedIn());
    // The key alone promotes it, whatever its value.
    SetActive(buttonCommunityPromo, GameConfig::HaveConfigValue("ShowCommunityPromoButton"));
    SetActive(buttonMultiplayer, false);
    checkMultiplayer = true;
    // Looked up before the return below, as ShowPromoIcon needs it in a menu without
    // newGamePromoItem too.
    if (mainScreen) promoIcon = mainScreen->GetInChildren<GamesPromoIcon>(eSearch::includeInactive);
    if (!newGamePromoItem) return;
    std::tie(newGamePromoLink, newGamePromoSteamId) = NewGamePromotion();
    // The key stores the link that the player has answered, not a plain yes. The same link is not
    // offered again, but a new link in the configuration is.
    const bool offer = !Platform::inappsForGold && !newGamePromoLink.empty() &&
                       Preferences::GetString(kNewGamePromoKey) != newGamePromoLink;
    SetActive(newGamePromoItem, offer);
    if (!offer) return;
    // The offer takes the place of the promotion icon and of the version.
    SetActive(promoIcon, false);
    if (!versionTexts.empty() && versionTexts.front()) SetActive(versionTexts.front()->object().Parent(), false);
}

void MainMenu::ShowLoggedIn(bool logged) {
    lastCloudLogged = logged;
    SetActive(cloudLoggedOn, logged);
    SetActive(cloudLoggedOff, !logged);
}

void MainMenu::WhenStarted() {
    if (Platform::testVersionWithoutSaves()) SetText(specialVersionInfo, "INTERNAL TESTING VERSION");
    SetActive(testBuildText, false);
    ShowVersion();
    // A refused scene goes before the request to open the settings. That key is left alone then
    // and still holds the next time the menu starts.
    if (std::string refused = Scene::TakeRefused(); !refused.empty()) {
        Run(TellOfRefusedScene(std::move(refused)));
        return;
    }
    if (Preferences::GetInt(kOpenSettingsKey) <= 0) return;
    // Deleted and flushed before the screen is shown, so one request opens the settings once.
    Preferences::DeleteKey(kOpenSettingsKey);
    Preferences::Flush();
    SetActive(mainScreen, false);
    SetActive(settingsScreen, true);
}

// The game has come back here from a scene that could not be loaded, and the player must know why. The rig shows the
// main screen as it starts, after this menu, and the window waits for that.
Routine MainMenu::TellOfRefusedScene(std::string file) {
    co_await NextFrame();
    SetText(refusedSceneText, Trl::GetFormat("tSceneRefusedInfo", file));
    SetActive(refusedSceneWindow, true);
}

void MainMenu::Update() {
    // Asks every frame until the configuration has come in, then no more.
    if (checkUpdateAvailableInfo && GameConfig::IsCurrentConfigDownloadConnectionSucceeded()) {
        checkUpdateAvailableInfo = false;
        ShowUpdateNotice();
    }
    if (CloudSave_UserSession::IsLoggedIn() != lastCloudLogged) ShowLoggedIn(!lastCloudLogged);
    if (checkMultiplayer) PlaceMultiplayerButton();
    if (!promoIconChecked) ShowPromoIcon();
    // OnShowMultiplayer has borrowed the close button. Once the page is gone the old target comes
    // back, so that the button leads to the list again when the page is opened from there.
    if (gamePromoCloseButtonSH && gamePromoScreen && !gamePromoScreen->object().IsActive()) {
        gamePromoCloseButtonSH->SetObjectToShow(gamePromoCloseButtonPrev);
        gamePromoCloseButtonSH = {};
        gamePromoCloseButtonPrev = {};
    }
    // Waits until the main screen is up, so that the message does not cut into another screen.
    // Hiding the main screen ends the condition for the next frame.
    if (mainScreen && mainScreen->IsActiveSelf() && GameConfig::HaveNewLanguageInfo()) {
        SetText(newLanguageChangeText, GameConfig::GetNewLanguageInfoMessage());
        SetActive(mainScreen, false);
        SetActive(newLanguageChangeScreen, true);
    }
}

// Once the buttons have settled where the screen puts them, our game for several players takes Start's place, and
// Start moves a row up.
void MainMenu::PlaceMultiplayerButton() {
    // Returning here leaves checkMultiplayer set, so it is tried again next frame. Positions read
    // while a button is still moving would be wrong.
    if (!mainScreen || !mainScreen->IsActiveSelf() || IsSettling(buttonStart) || IsSettling(buttonCommunityNormal))
        return;
    if (Platform::console()) return;
    const auto* games = GamesPromoConfig::GetGames();
    if (!games || games->empty()) return;
    // From here on the matter is decided, whatever the tests below say.
    checkMultiplayer = false;
    // Read as late as this, since a configuration from the server may have come in after the menu opened.
    if (!GameConfig::GetConfigValueAsBool("ShowMultiplayerButton")) return;
    if (!buttonStart || !buttonCommunityNormal || !buttonMultiplayer) return;
    for (const GamesPromoConfig::GameInfo& game : *games) {
        if (game.ID != kMultiplayerGameID || game.installLink.empty()) continue;
        // In the screen's own units, which stay true while the screen is still being fitted to the window.
        const Vec3 start = buttonStart->transform().LocalPosition();
        // Community is taken to lie one row under Start. With Start at y 2 and Community at 1 a
        // row is 1: the new button comes at 2 and Start moves to 3.
        const float row = start.y - buttonCommunityNormal->transform().LocalPosition().y;
        buttonMultiplayer->transform().SetLocalPosition(start);
        SetActive(buttonMultiplayer, true);
        buttonStart->transform().SetLocalPosition(start + Vec3(0, row, 0));
        multiplayerPromoConfig = game;
        // So that the screen opens with its pictures.
        TextureWWWDownloader::GetTexture(game.iconFile, GamesPromoListScreen::resourcesFolder);
        if (!game.screensFiles.empty()) TextureWWWDownloader::GetTexture(game.screensFiles.front());
    }
}

// The button to our other games waits for their list, and a game that has never had one shows none.
void MainMenu::ShowPromoIcon() {
    const auto* games = GamesPromoConfig::GetGames();
    if (!games) return;
    promoIconChecked = true;
    // The icon stays hidden while the offer of a new game is up. OnNewGamePromoNo clears
    // promoIconChecked to have this run again once the offer is gone.
    SetActive(promoIcon, !games->empty() && !(newGamePromoItem && newGamePromoItem->IsActiveSelf()));
}

void MainMenu::OnShowMultiplayer() {
    if (!multiplayerPromoConfig || !gamePromoScreen) return;
    gamePromoScreen->Init(*multiplayerPromoConfig);
    SetActive(mainScreen, false);
    SetActive(&gamePromoScreen->object(), true);
    // The screen's close button goes back to the list; from here it goes back to the main screen.
    auto* close = gamePromoScreen->object().GetInChildren<MUI_click_ShowHideObjects>();
    // A target already borrowed is not saved again: it would be the main screen, and the list's
    // own target would be lost.
    if (!close || close->objectToShow.empty() || gamePromoCloseButtonSH) return;
    gamePromoCloseButtonSH = close;
    gamePromoCloseButtonPrev = close->objectToShow.front();
    close->SetObjectToShow(mainScreen);
}

// Also the first half of a yes, so the link is stored as answered either way. The link itself
// stays in its field, where OnNewGamePromoYes still needs it.
void MainMenu::OnNewGamePromoNo() {
    Preferences::SetString(kNewGamePromoKey, newGamePromoLink);
    Preferences::Flush();
    if (!newGamePromoItem) return;
    SetActive(newGamePromoItem, false);
    promoIconChecked = false;
    if (!versionTexts.empty() && versionTexts.front()) SetActive(versionTexts.front()->object().Parent(), true);
}

void MainMenu::OnNewGamePromoYes() {
    OnNewGamePromoNo();
    OpenUrl::Open(newGamePromoLink, newGamePromoSteamId);
}

void MainMenu::ShowVersion() const {
    const std::string version = GameConfig::GetApplicationVersion();
    for (TextMesh* label : versionTexts) SetText(label, Trl::Get("tVerPrefix") + " " + version);
    for (size_t i = 0; i < std::min(versionTexts.size(), versionUnderscores.size()); ++i) {
        if (versionTexts[i] && versionUnderscores[i]) Underline(*versionTexts[i], *versionUnderscores[i]);
    }
    const std::string notesKey = "tVersionInfo" + version;
    SetText(versionInfo, Trl::Has(notesKey) ? FilterVersionNotes(Trl::Get(notesKey)) : "Ver. " + version);
}

// Keeps the lines that apply to this platform and strips their marks. Given "New keys" marked kbd
// and a plain "Fixed sounds", a device without a keyboard shows just the second, and one with a
// keyboard shows both.
std::string MainMenu::FilterVersionNotes(std::string_view notes) {
    // The first mark that a line starts with decides. The empty one matches every line, so it must
    // stay last, and find_if always finds an entry.
    const std::pair<std::string_view, bool> marks[] = {
        {"<net>", true}, {"<kbd>", Platform::keyboardAvailable()}, {"<android>", Platform::android()}, {"", true}};
    // The views in kept point into this string, so it has to live until the join.
    const std::string text = Replace(notes, "\r\n", "\n");
    std::vector<std::string_view> kept;
    for (const std::string_view line : Split(text, '\n')) {
        const auto& [mark, applies] =
            *std::ranges::find_if(marks, [&](const auto& entry) { return line.starts_with(entry.first); });
        if (applies) kept.push_back(line.substr(mark.size()));
    }
    return fmt::to_string(fmt::join(kept, "\n"));
}

void MainMenu::ShowUpdateNotice() const {
    const std::string& newer = GameConfig::GetNewerApplicationVersionAvailable();
    if (!updateAvailableInfo || newer.empty() || StorePage().empty()) return;
    SetActive(updateAvailableInfo, true);
    SetText(updateAvailableInfo, Trl::GetFormat("tAppUpdateAvailableInfo", newer));
    // The main screen may be hidden just now, and would get no message.
    if (auto* link = updateAvailableInfo->object().Get<MUI_click_OpenUrl>()) link->SetUrl(StorePage());
}

void MainMenu::OnApplyNewLanguageChange() const {
    if (GameConfig::instance) GameConfig::instance->OnApplyNewLanguageChange();
    ShowVersion();
}

void MainMenu::OnStartGame() {
    // A login behind the menu may yet bring a newer career from the cloud.
    if (loading || CloudSave_Controller::IsLoggingIn()) return;
    // A remembered mode skips the choice if showSelectMode is off. Until a mode has been stored
    // the screen comes up regardless.
    if (!MUI_data::Get(eCheck::showSelectMode) && Preferences::HasKey(kLastModeKey))
        return OnStartGameMode(Preferences::GetInt(kLastModeKey));
    SetActive(mainScreen, false);
    ShowCareerCount(selectModeAdvancedSavesCount, true);
    ShowCareerCount(selectModeBasicSavesCount, false);
    SetActive(selectModeScreen, true);
}

void MainMenu::OnStartGameMode(int advanced) {
    // Tested again because a button can call this directly, and a login may have begun since
    // OnStartGame.
    if (loading || CloudSave_Controller::IsLoggingIn()) return;
    Preferences::SetInt(kLastModeKey, advanced);
    Preferences::Flush();
    // Any number above 0 means the advanced mode. It is set before Start loads the next scene.
    Player::SetAdvancedMode(advanced > 0);
    Run(Start());
}

Routine MainMenu::Start() {
    // exchange tests the flag and sets it in one step, so a second click during the frame of
    // waiting ends here.
    if (std::exchange(loading, true)) co_return;
    co_await NextFrame();
    Scene::Load("ChooseNation");
}

void MainMenu::OnStartCommunity() {
    if (loading || CloudSave_Controller::IsLoggingIn()) return;
    loading = true;
    Scene::Load("communityMenu");
}

void MainMenu::OnCloud() {
    // The testers' edition keeps no career, so there is nothing to keep in the cloud.
    if (Platform::testVersionWithoutSaves() || loading || CloudSave_Controller::IsLoggingIn()) return;
    Run(OpenCloud());
}

Routine MainMenu::OpenCloud() {
    loading = true;
    Fade::Out(0.35f);
    co_await Seconds(0.3f);
    Scene::Load(CloudSave_Config::cloudSaveSceneName);
}

Routine MainMenu::OnExit() {
    if (std::exchange(loading, true)) co_return;
    MUI_data::Save();
    Fade::Out(1);
    co_await Seconds(0.99f);
    Application::Quit();
}

void MainMenu::Ask(std::string message) const {
    SetActive(messageBoxWindow, true);
    SetText(messageBoxText, std::move(message));
}

// False means that there is no menu and the callback was dropped without a call. A second call
// before the answer replaces the first callback, which then gets none.
bool MainMenu::ShowMessageBox(std::string message, Answer callback) {
    if (!instance) return false;
    instance->Ask(std::move(message));
    instance->messageBoxCallback = std::move(callback);
    return true;
}

bool MainMenu::AnswerBorrower(bool yes) {
    SetActive(messageBoxWindow, false);
    // Taken out before it is called, so that a callback which opens the box again keeps its new
    // callback. An empty one means the question was the menu's own, and the caller goes on with
    // it.
    const Answer callback = std::exchange(messageBoxCallback, {});
    if (callback) callback(yes);
    return callback != nullptr;
}

void MainMenu::OnDeleteSave() {
    SetActive(mainScreen, false);
    const bool hasPurchases = Platform::useIAP() && !Platform::inappsForGold;
    Ask(Trl::Get(hasPurchases ? "tDeleteAllNationsSaveWarningInfo1" : "tDeleteAllNationsSaveWarningInfo1_noIAP"));
    deleteSaveStep = 1;
}

// The pause keeps a double click from answering both warnings.
Routine MainMenu::WarnAgain() {
    co_await Seconds(1);
    Ask(Trl::Get("tDeleteAllNationsSaveWarningInfo2"));
    deleteSaveStep = 2;
}

void MainMenu::OnMessageBoxYes() {
    if (AnswerBorrower(true)) return;
    // A yes uses up the step: 1 becomes 0 and leads to the second warning, which sets 2 after a
    // second; the yes to that deletes the saves. At 0 nothing is deleted and the main screen just
    // returns.
    const int step = std::exchange(deleteSaveStep, 0);
    if (step == 1) {
        Run(WarnAgain());
        return;
    }
    if (step == 2) Player::DeleteAllSaves(true);
    SetActive(mainScreen, true);
}

void MainMenu::OnMessageBoxNo() {
    // A borrower's question leaves the menu's screens as they are; after its own, the main screen
    // that OnDeleteSave hid comes back.
    if (!AnswerBorrower(false)) SetActive(mainScreen, true);
}

}  // namespace dovrask
