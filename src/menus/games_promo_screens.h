#pragma once

#include "engine/render/fwd.h"
#include "menus/games_promo.h"

namespace dovrask {

class CloudSave_Checkbox;

/// The face of the main menu's button to our other games: it shows each game's icon in turn, 3 s each, and then its
/// own face again, over a row of dots that says which is shown.
class GamesPromoIcon final : public Component {
public:
    static void Describe(TypeBuilder<GamesPromoIcon>& type);

    static constexpr int maxPoints = 7;
    static constexpr float showIconTime = 3;

private:
    void WhenStarted() override;
    void Update() override;
    void Build(const std::vector<GamesPromoConfig::GameInfo>& list);
    void Show(int index);

    Ref<Object> bkgNormal, bkgNewGame;
    Ref<TextMesh> textNewGame;
    Ref<Renderer> iconGame;
    Ref<Object> point0, point1;
    MaterialPtr pointMaterialNormal, pointMaterialSelected, pointMaterialNewGame;
    std::vector<Ref<Object>> objectsUnderIcon;

    bool initializing = false;
    std::vector<GamesPromoConfig::GameInfo> games;
    std::vector<Ref<Object>> points;
    std::string newLabel;
    int newGameIndex = -2;
    int currentIconIndex = -1;
    float currentIconShowTime = 0;
};

/// One row of the list of games.
class GamesPromoItem final : public Component {
public:
    static void Describe(TypeBuilder<GamesPromoItem>& type);

    Ref<Object> bkgNormal, bkgNewGame;
    Ref<Renderer> icon;
    Ref<Object> newLabel;
    Ref<TextMesh> title, info;
    Ref<Object> buttonMore, buttonLink, buttonInstall;
};

/// One game: its description, its links and its screenshots, which change every 4 s.
class GamePromoScreen final : public Component {
public:
    static void Describe(TypeBuilder<GamePromoScreen>& type);

    static constexpr float screenshotShowTime = 4;

    void Init(const GamesPromoConfig::GameInfo& game) { gameInfo = game; }

private:
    void WhenEnabled() override;
    void LateUpdate() override;
    void Layout();
    void OnInstall() const;
    void OnLink() const;
    void OnNextScreenshot();

    Ref<TextMesh> title, description;
    Ref<Renderer> screenshotTex;
    Ref<Object> screenshotFrame;
    Ref<Object> buttonInstall, buttonLink;

    std::optional<GamesPromoConfig::GameInfo> gameInfo;
    bool updateGame = false;
    float lastShowScreenshotTime = 0;
    int currScreenshotIndex = 0;
};

/// The list of our other games, one row each, and the newsletter.
class GamesPromoListScreen final : public Component {
public:
    static void Describe(TypeBuilder<GamesPromoListScreen>& type);

    static constexpr std::string_view resourcesFolder = "GamesPromo";

private:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override { showMoreInfoIdx = -1; }
    void Update() override;
    void Fill(const std::vector<GamesPromoConfig::GameInfo>& list);
    const GamesPromoConfig::GameInfo* Game(int index) const;
    void OnClickMoreInfo(int index);
    void OnClickLink(int index);
    void OnClickInstall(int index) const;
    void OnChangedSignToNewsletterCheckbox(bool signedUp);

    Ref<Object> scroller;
    Ref<Object> initializingInfo;
    Ref<Object> itemPrefab, itemPrefabNextPos;
    Ref<CloudSave_Checkbox> newsletterCheckbox;
    Ref<Object> newsletterCheckboxDisabled;
    Ref<GamePromoScreen> gameScreen;

    bool filled = false;
    std::vector<std::pair<Ref<Renderer>, TextureWWWDownloader::Entry>> arriving;
    int showMoreInfoIdx = -1;
    float showMoreInfoClickTime = 0;
};

}  // namespace dovrask
