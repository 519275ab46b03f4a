/*
 * Shows promoted games in three places: an icon on the main menu that takes turns, a list with one
 * row per game, and a page for a single game. They poll from their per-frame methods, because the
 * game list is null until it has arrived and a texture is done only later. The page works on its
 * own copy of a game, which Init must hand over before the page is enabled. A click in a row
 * carries an index, which the list screen turns back into a game.
 */
#include "menus/games_promo_screens.h"

#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "ui/buttons/click_actions.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kResources = GamesPromoListScreen::resourcesFolder;

/// A picture that failed leaves the drawing that the scene put there.
void ShowPicture(Renderer* renderer, const TexturePtr& texture) {
    if (renderer && texture) renderer->OwnMaterial().SetTexture("_MainTex", texture);
}

void FitScrollUnder(const Object& screen) {
    if (auto* scroll = screen.GetInChildren<MUI_ClippedScroll>(eSearch::includeInactive))
        scroll->AutoAdjustToContents(false);
}

/// Tells each of the object's buttons which entry they stand for.
void PassIndex(Object* button, int index) {
    if (!button) return;
    for (auto* caller : button->GetAll<MUI_click_CallFunction_Int>()) caller->SetParam(index);
}

}  // namespace

// The icon on the main menu ---------------------------------------------------------------------------------------

void GamesPromoIcon::Describe(TypeBuilder<GamesPromoIcon>& type) {
    using Self = GamesPromoIcon;
    type.Field("bkgNormal", &Self::bkgNormal)
        .Field("bkgNewGame", &Self::bkgNewGame)
        .Field("textNewGame", &Self::textNewGame)
        .Field("iconGame", &Self::iconGame)
        .Field("point0", &Self::point0)
        .Field("point1", &Self::point1)
        .Field("pointMaterialNormal", &Self::pointMaterialNormal)
        .Field("pointMaterialSelected", &Self::pointMaterialSelected)
        .Field("pointMaterialNewGame", &Self::pointMaterialNewGame)
        .Field("objectsUnderIcon", &Self::objectsUnderIcon);
}

// Nothing is shown until Build has a list, and an empty list leaves it all hidden. Update does the
// waiting, through initializing.
void GamesPromoIcon::WhenStarted() {
    initializing = true;
    for (Object* hidden : {bkgNormal.Get(), bkgNewGame.Get(), point0.Get(), point1.Get()}) SetActive(hidden, false);
    if (iconGame) SetActive(&iconGame->object(), false);
    for (Object* face : objectsUnderIcon) SetActive(face, false);
    GamesPromoConfig::GetGames();
}

// The turn runs from -1, the menu's own face, through the games and back: with two games it goes
// -1, 0, 1, -1.
void GamesPromoIcon::Update() {
    if (initializing) {
        if (const auto* list = GamesPromoConfig::GetGames()) Build(*list);
        return;
    }
    if (games.empty() || Time::Now() - currentIconShowTime <= showIconTime) return;
    const int next = currentIconIndex + 1;
    if (next >= std::ssize(games)) return Show(-1);
    // A picture still on its way holds the present face; the test is repeated next frame.
    if (TextureWWWDownloader::GetTexture(games[next].iconFile, kResources)->done) Show(next);
}

// Runs once, on the first frame that has a list. Games with neither link are left out of the turn,
// so an index into games may differ from one into list.
void GamesPromoIcon::Build(const std::vector<GamesPromoConfig::GameInfo>& list) {
    initializing = false;
    games.clear();
    if (list.empty()) return;
    const std::string& newGameID = GamesPromoConfig::GetNewGameID();
    const std::string ownId = GameConfig::GetConfigValue("GameID");
    for (const GamesPromoConfig::GameInfo& game : list) {
        TextureWWWDownloader::GetTexture(game.iconFile);
        if (!game.installLink.empty() || !game.openLink.empty()) {
            // Taken before push_back, so the size is the index this game is about to get.
            if (!newGameID.empty() && newGameID != ownId && newGameID == game.ID)
                newGameIndex = static_cast<int>(games.size());
            games.push_back(game);
        }
        if (!game.newLabel.empty()) newLabel = game.newLabel;
    }
    // -2 matches no index that Show gets, as those start at -1. With a label the mark thus belongs
    // to the menu's own face and not to one game.
    if (!newLabel.empty()) newGameIndex = -2;
    const bool marked = newGameIndex >= 0 || !newLabel.empty();
    SetActive(bkgNormal, !marked);
    SetActive(bkgNewGame, marked);
    if (!newLabel.empty()) SetText(textNewGame, newLabel);

    if (point0 && point1) {
        // One dot more than there are games, for the menu's own face: 3 games make 4 dots, and
        // from 6 games on it stays at 7.
        const int count = std::min(static_cast<int>(games.size()) + 1, maxPoints);
        const Vec3 centre = point1->transform().Position();
        const float step = point0->transform().Position().x - centre.x;
        for (int i = 0; i < count; ++i) {
            // Spreads the row evenly about point1, with point0 giving the spacing. For 4 dots the
            // offsets are -1.5, -0.5, 0.5 and 1.5 steps, for 3 they are -1, 0 and 1.
            const Vec3 at{centre.x - (count / 2.0f - 0.5f) * step + i * step, centre.y, centre.z};
            Object& dot = point0->Copy({point0->Parent(), at, point0->transform().Rotation()});
            SetActive(&dot, true);
            points.emplace_back(&dot);
        }
        SetActive(point0, false);
        SetActive(point1, false);
    }
    // An entry with an openLink is kept in games, so the list's first is then games[0]. It is
    // shown at once, without Update's wait for its picture.
    Show(!list.front().openLink.empty() && !games.empty() ? 0 : -1);
}

void GamesPromoIcon::Show(int index) {
    currentIconIndex = index;
    currentIconShowTime = Time::Now();
    for (int i = 0; i < std::ssize(points); ++i) {
        Renderer* dot = points[i] ? points[i]->Get<Renderer>() : nullptr;
        if (!dot) continue;
        // Dot 0 is the menu's own face and dot i is game i - 1. The last dot also stands for the
        // games beyond it: with 10 games and 7 dots, indexes 5 to 9 light dot 6.
        const bool selected = i == index + 1 || (i == std::ssize(points) - 1 && index + 1 >= std::ssize(points));
        const bool marked = index == newGameIndex || (index == -1 && !newLabel.empty());
        const MaterialPtr& look = !selected ? pointMaterialNormal
                                  : marked  ? pointMaterialNewGame
                                            : pointMaterialSelected;
        if (look) dot->SetMaterial(look);
    }
    if (iconGame) {
        SetActive(&iconGame->object(), index >= 0);
        if (index >= 0)
            ShowPicture(iconGame, TextureWWWDownloader::GetTexture(games[index].iconFile, kResources)->texture);
    }
    for (Object* face : objectsUnderIcon) SetActive(face, index == -1);
}

// A row of the list -----------------------------------------------------------------------------------------------

void GamesPromoItem::Describe(TypeBuilder<GamesPromoItem>& type) {
    using Self = GamesPromoItem;
    type.Field("bkgNormal", &Self::bkgNormal)
        .Field("bkgNewGame", &Self::bkgNewGame)
        .Field("icon", &Self::icon)
        .Field("newLabel", &Self::newLabel)
        .Field("title", &Self::title)
        .Field("info", &Self::info)
        .Field("buttonMore", &Self::buttonMore)
        .Field("buttonLink", &Self::buttonLink)
        .Field("buttonInstall", &Self::buttonInstall);
}

// The list --------------------------------------------------------------------------------------------------------

void GamesPromoListScreen::Describe(TypeBuilder<GamesPromoListScreen>& type) {
    using Self = GamesPromoListScreen;
    type.Field("scroller", &Self::scroller)
        .Field("initializingInfo", &Self::initializingInfo)
        .Field("itemPrefab", &Self::itemPrefab)
        .Field("itemPrefabNextPos", &Self::itemPrefabNextPos)
        .Field("newsletterCheckbox", &Self::newsletterCheckbox)
        .Field("newsletterCheckboxDisabled", &Self::newsletterCheckboxDisabled)
        .Field("gameScreen", &Self::gameScreen)
        .Method("OnClickMoreInfo", &Self::OnClickMoreInfo)
        .Method("OnClickLink", &Self::OnClickLink)
        .Method("OnClickInstall", &Self::OnClickInstall)
        .Method("OnChangedSignToNewsletterCheckbox", &Self::OnChangedSignToNewsletterCheckbox);
}

void GamesPromoListScreen::WhenStarted() {
    const auto* list = GamesPromoConfig::GetGames();
    SetActive(scroller, list != nullptr);
    SetActive(initializingInfo, list == nullptr);
    if (list) Fill(*list);
}

void GamesPromoListScreen::WhenEnabled() {
    if (newsletterCheckbox) {
        SetActive(&newsletterCheckbox->object(), true);
        newsletterCheckbox->SetChecked(CloudSave_UserSession::newsletter_agree);
    }
    SetActive(newsletterCheckboxDisabled, false);
}

void GamesPromoListScreen::Update() {
    // The rows may be filled before their icons are in.
    std::erase_if(arriving, [](const auto& icon) {
        // erase_if calls this once per entry, so a picture is set once and its entry is then
        // dropped. A failed one is dropped as well.
        if (!icon.second->done) return false;
        ShowPicture(icon.first, icon.second->texture);
        return true;
    });
    if (initializingInfo && initializingInfo->IsActiveSelf()) {
        const auto* list = GamesPromoConfig::GetGames();
        // The rows open with their icons, or with the gaps of those that failed.
        const auto ready = [](const auto& game) {
            return TextureWWWDownloader::GetTexture(game.iconFile, kResources)->done;
        };
        if (list && std::ranges::all_of(*list, ready)) {
            SetActive(scroller, true);
            SetActive(initializingInfo, false);
            Fill(*list);
        }
    }
    const GamesPromoConfig::GameInfo* asked = Game(showMoreInfoIdx);
    if (!asked) return;
    const bool firstShotComing =
        !asked->screensFiles.empty() && !TextureWWWDownloader::GetTexture(asked->screensFiles.front())->done;
    // Waits up to a second for the first screenshot so that the page can open with its picture. A
    // game without screenshots, or one whose first is done, does not wait.
    if (firstShotComing && Time::Now() - showMoreInfoClickTime < 1) return;
    showMoreInfoIdx = -1;
    if (!gameScreen) return;
    // Before the page is switched on, since its WhenEnabled logs an error if it has no game.
    gameScreen->Init(*asked);
    SetActive(&object(), false);
    SetActive(&gameScreen->object(), true);
}

// Row i lies i steps from the prefab, a step being the way from itemPrefab to itemPrefabNextPos:
// with the two at y 5 and 3, row 2 comes at y 1.
void GamesPromoListScreen::Fill(const std::vector<GamesPromoConfig::GameInfo>& list) {
    // exchange marks the list as filled even if a prefab is missing, so there is one attempt and
    // never a second set of rows.
    if (std::exchange(filled, true) || !itemPrefab || !itemPrefabNextPos) return;
    const Vec3 first = itemPrefab->transform().Position();
    const Vec3 step = itemPrefabNextPos->transform().Position() - first;
    SetActive(itemPrefab, false);
    SetActive(itemPrefabNextPos, false);
    for (int i = 0; i < std::ssize(list); ++i) {
        const GamesPromoConfig::GameInfo& game = list[i];
        Object& row = itemPrefab->Copy(
            {itemPrefab->Parent(), first + static_cast<float>(i) * step, itemPrefab->transform().Rotation()});
        row.SetName(fmt::format("Game{}", i));
        SetActive(&row, true);
        auto* item = row.Get<GamesPromoItem>();
        if (!item) continue;
        if (item->icon) arriving.emplace_back(item->icon, TextureWWWDownloader::GetTexture(game.iconFile, kResources));
        SetActive(item->bkgNormal, !game.isNew);
        SetActive(item->bkgNewGame, game.isNew);
        SetActive(item->newLabel, game.isNew && !game.installLink.empty());
        SetText(item->title, game.title);
        SetText(item->info, game.info);
        if (item->icon) PassIndex(&item->icon->object(), i);
        // A game with both a description and an openLink gets the link button instead; OnClickLink
        // then leads to its description.
        const bool more = !game.descr.empty() && game.openLink.empty();
        SetActive(item->buttonMore, more);
        PassIndex(item->buttonMore, i);
        SetActive(item->buttonInstall, !game.installLink.empty());
        PassIndex(item->buttonInstall, i);
        SetActive(item->buttonLink, !game.openLink.empty());
        PassIndex(item->buttonLink, i);
    }
    FitScrollUnder(object());
}

// Gives a pointer into the shared list, or null without a list or for an index out of range, such
// as the -1 of showMoreInfoIdx.
const GamesPromoConfig::GameInfo* GamesPromoListScreen::Game(int index) const {
    const auto* list = GamesPromoConfig::GetGames();
    return list && index >= 0 && index < std::ssize(*list) ? &(*list)[index] : nullptr;
}

// Just notes the wish; Update opens the page. A later click replaces the earlier one and starts
// the wait anew.
void GamesPromoListScreen::OnClickMoreInfo(int index) {
    if (!Game(index)) return;
    showMoreInfoIdx = index;
    showMoreInfoClickTime = Time::Now();
}

void GamesPromoListScreen::OnClickLink(int index) {
    const GamesPromoConfig::GameInfo* game = Game(index);
    if (!game) return;
    if (game->descr.empty()) return OpenUrl::Open(game->openLink);
    OnClickMoreInfo(index);
}

void GamesPromoListScreen::OnClickInstall(int index) const {
    if (const GamesPromoConfig::GameInfo* game = Game(index)) OpenUrl::Open(game->installLink, game->boundleID);
}

// Without a login the tick is taken back, and the checkbox gives way to newsletterCheckboxDisabled
// until the screen is enabled again.
void GamesPromoListScreen::OnChangedSignToNewsletterCheckbox(bool signedUp) {
    if (CloudSave_UserSession::IsLoggedIn()) return GamesPromoConfig::SetNewsletter(signedUp);
    if (newsletterCheckbox) {
        newsletterCheckbox->SetChecked(false);
        SetActive(&newsletterCheckbox->object(), false);
    }
    SetActive(newsletterCheckboxDisabled, true);
}

// One game --------------------------------------------------------------------------------------------------------

void GamePromoScreen::Describe(TypeBuilder<GamePromoScreen>& type) {
    using Self = GamePromoScreen;
    type.Field("title", &Self::title)
        .Field("description", &Self::description)
        .Field("screenshotTex", &Self::screenshotTex)
        .Field("screenshotFrame", &Self::screenshotFrame)
        .Field("buttonInstall", &Self::buttonInstall)
        .Field("buttonLink", &Self::buttonLink)
        .Method("OnInstall", &Self::OnInstall)
        .Method("OnLink", &Self::OnLink)
        .Method("OnNextScreenshot", &Self::OnNextScreenshot);
}

// Clears what the last game left behind. The hidden screenshot tells LateUpdate that none has been
// shown yet, and time 0 tells OnNextScreenshot the same. The layout waits for the first
// LateUpdate.
void GamePromoScreen::WhenEnabled() {
    updateGame = true;
    lastShowScreenshotTime = 0;
    currScreenshotIndex = 0;
    SetText(title, "");
    SetText(description, "");
    if (screenshotTex) SetActive(&screenshotTex->object(), false);
    SetActive(screenshotFrame, true);
    if (!gameInfo) Log::Error("GamePromoScreen - no gameInfo");
}

void GamePromoScreen::LateUpdate() {
    if (!gameInfo) return;
    if (std::exchange(updateGame, false)) Layout();
    const std::vector<std::string>& shots = gameInfo->screensFiles;
    if (!screenshotTex || shots.empty()) return;
    Object& shown = screenshotTex->object();
    const auto shot = [&](size_t index) { return TextureWWWDownloader::GetTexture(shots[index]); };
    if (!shown.IsActiveSelf()) {
        if (!shot(0)->done) return;
        SetActive(&shown, true);
        ShowPicture(screenshotTex, shot(0)->texture);
        currScreenshotIndex = 0;
        lastShowScreenshotTime = Time::Now();
        for (size_t i = 1; i < shots.size(); ++i) shot(i);
        return;
    }
    if (Time::Now() - lastShowScreenshotTime <= screenshotShowTime) return;
    // Wraps round: with 3 screenshots it runs 0, 1, 2, 0. A single one just follows itself.
    const int next = (currScreenshotIndex + 1) % static_cast<int>(shots.size());
    // Until the next is done the present one stays. A failed one takes its turn too, with the
    // former picture left in place.
    if (!shot(next)->done) return;
    ShowPicture(screenshotTex, shot(next)->texture);
    currScreenshotIndex = next;
    lastShowScreenshotTime = Time::Now();
}

// The buttons go under the description, however long it is, and the screenshot under them.
void GamePromoScreen::Layout() {
    if (!gameInfo) return;
    SetText(title, gameInfo->title);
    SetText(description, gameInfo->descr);
    // Comes between setting the text and measuring it, as the button's place depends on the bounds
    // read below.
    if (description) description->object().Offer("BreakNow");
    if (buttonInstall && description) {
        Transform& button = buttonInstall->transform();
        // Kept so that the frame can follow by the same amount. Shifts do not add up from game to
        // game: a button that went from -3 to -5 takes the frame down 2, and one back to -4 brings
        // it up 1.
        const float before = button.LocalPosition().y;
        const Bounds text = description->WorldBounds();
        const Renderer* face = buttonInstall->GetInChildren<Renderer>();
        const float halfHeight = face ? face->WorldBounds().Size().y / 2 : 0;
        // Puts the button's origin a full face height below the text: with the text ending at 1
        // and a face 0.4 high it lands at 0.6. Empty bounds leave the button and the frame where
        // they are.
        if (!text.IsEmpty())
            button.SetPosition({button.Position().x, text.min.y - 2 * halfHeight, button.Position().z});
        if (screenshotFrame) {
            Transform& frame = screenshotFrame->transform();
            frame.SetLocalPosition(frame.LocalPosition() + Vec3(0, button.LocalPosition().y - before, 0));
        }
    }
    SetActive(buttonInstall, !gameInfo->installLink.empty());
    if (buttonLink && buttonInstall) buttonLink->transform().SetPosition(buttonInstall->transform().Position());
    // The word null counts as no link, here and in OnLink.
    SetActive(buttonLink, !gameInfo->openLink.empty() && gameInfo->openLink != "null");
    if (gameInfo->screensFiles.empty()) {
        if (screenshotTex) SetActive(&screenshotTex->object(), false);
        SetActive(screenshotFrame, false);
    }
    FitScrollUnder(object());
}

void GamePromoScreen::OnInstall() const {
    if (gameInfo) OpenUrl::Open(gameInfo->installLink, gameInfo->boundleID);
}

void GamePromoScreen::OnLink() const {
    if (gameInfo && gameInfo->openLink != "null") OpenUrl::Open(gameInfo->openLink);
}

// Makes the wait look finished: at 10 s the time becomes 6, and a later frame is more than 4 s
// past it. Before the first screenshot it does nothing.
void GamePromoScreen::OnNextScreenshot() {
    if (lastShowScreenshotTime > 0) lastShowScreenshotTime = Time::Now() - screenshotShowTime;
}

}  // namespace dovrask
