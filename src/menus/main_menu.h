#pragma once

#include <functional>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "menus/games_promo.h"

namespace dovrask {

class GamePromoScreen;
class GamesPromoIcon;
class MUI_click_ShowHideObjects;

/// The first screen: it leads into the game, to the settings and out again, and lends its question box to others.
class MainMenu final : public Component {
public:
    using Answer = std::function<void(bool yes)>;

    static void Describe(TypeBuilder<MainMenu>& type);

    /// False, with nothing asked, outside the main menu.
    static bool ShowMessageBox(std::string message, Answer callback);
    /// The notes without the lines that are marked for other devices, and without the marks.
    static std::string FilterVersionNotes(std::string_view notes);

    /// The promotion identifier of our game for several players, which gets a button of its own.
    static constexpr std::string_view kMultiplayerGameID = "DovraskSquadrons";

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;

    void OnStartGame();
    void OnStartGameMode(int advanced);
    Routine TellOfRefusedScene(std::string file);
    Routine Start();
    Routine OnExit();
    void OnStartCommunity();
    void OnCloud();
    Routine OpenCloud();

    void OnDeleteSave();
    Routine WarnAgain();
    void Ask(std::string message) const;
    void OnMessageBoxYes();
    void OnMessageBoxNo();
    bool AnswerBorrower(bool yes);

    void ShowVersion() const;
    void ShowUpdateNotice() const;
    void OnApplyNewLanguageChange() const;

    void PlaceMultiplayerButton();
    void ShowPromoIcon();
    void OnShowMultiplayer();
    void OnNewGamePromoNo();
    void OnNewGamePromoYes();
    void ShowLoggedIn(bool logged);

    static inline Ref<MainMenu> instance;

    Ref<Object> mainScreen;
    Ref<Object> selectModeScreen;
    Ref<TextMesh> selectModeAdvancedSavesCount;
    Ref<TextMesh> selectModeBasicSavesCount;
    Ref<Object> settingsScreen;
    std::vector<Ref<TextMesh>> versionTexts;
    std::vector<Ref<TextMesh>> versionUnderscores;
    Ref<Object> testBuildText;
    Ref<TextMesh> versionInfo;
    Ref<TextMesh> specialVersionInfo;
    Ref<TextMesh> updateAvailableInfo;
    Ref<Object> messageBoxWindow;
    Ref<TextMesh> messageBoxText;
    Ref<Object> newLanguageChangeScreen;
    Ref<TextMesh> newLanguageChangeText;
    Ref<Object> refusedSceneWindow;
    Ref<TextMesh> refusedSceneText;
    Ref<Object> buttonStart;
    Ref<Object> buttonAccount;
    Ref<Object> buttonCommunityNormal;  // the row under Start, whose height the promotion's row takes
    Ref<Object> buttonCommunityPromo;   // its look while the server promotes the community
    Ref<Object> buttonMultiplayer;
    Ref<Object> cloudLoggedOn;
    Ref<Object> cloudLoggedOff;
    Ref<Object> newGamePromoItem;
    Ref<GamePromoScreen> gamePromoScreen;

    bool loading = false;
    bool checkUpdateAvailableInfo = true;
    int deleteSaveStep = 0;
    Answer messageBoxCallback;
    bool lastCloudLogged = false;
    std::string newGamePromoLink;
    std::string newGamePromoSteamId;
    Ref<GamesPromoIcon> promoIcon;
    bool promoIconChecked = false;
    bool checkMultiplayer = true;
    std::optional<GamesPromoConfig::GameInfo> multiplayerPromoConfig;
    Ref<MUI_click_ShowHideObjects> gamePromoCloseButtonSH;
    Ref<Object> gamePromoCloseButtonPrev;
};

}  // namespace dovrask
