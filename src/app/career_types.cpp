/*
 * Registers the career's component types, then fills the static hooks through which flight,
 * missions, records, scenery and shop reach the career without including its headers here and
 * there. The lambdas look up the base menu, the plane list or the player's record when they are
 * called, not when they are set, because those can change or be absent in between. The missions'
 * registration fills further hooks of Sortie and CareerCalls, so both have to run before a flight
 * relies on them.
 */
#include "app/types.h"
#include "campaigns/campaign_store.h"
#include "career/account/community_history.h"
#include "career/account/purchases.h"
#include "career/base/apron.h"
#include "career/base/base_camera.h"
#include "career/base/base_menu.h"
#include "career/base/base_skills.h"
#include "career/base/base_structures.h"
#include "career/base/briefing_windows.h"
#include "career/base/building_tag.h"
#include "career/base/layout_helpers.h"
#include "career/base/message_box.h"
#include "career/base/orders.h"
#include "career/base/resources_menu.h"
#include "career/base/staff.h"
#include "career/crew/menu_pilots.h"
#include "career/crew/pilots_in_plane.h"
#include "career/crew/training.h"
#include "career/hangar/planes_list.h"
#include "career/hangar/player_planes.h"
#include "career/hangar/upgrades.h"
#include "career/paint/airplane_material_manager.h"
#include "career/paint/change_material.h"
#include "career/paint/paint_shop.h"
#include "career/paint/plane_stand.h"
#include "career/paint/unit_paint.h"
#include "career/rewards/achievement_windows.h"
#include "career/rewards/ad_rewards.h"
#include "career/rewards/daily_windows.h"
#include "career/rewards/premium_windows.h"
#include "career/rewards/tokens.h"
#include "career/shop/iap_manager.h"
#include "career/shop/purchase_button.h"
#include "engine/scene/type_builder.h"
#include "flight/sortie.h"
#include "missions/base_calls.h"
#include "missions/sortie/mission.h"
#include "records/achievements.h"
#include "records/career_calls.h"
#include "records/player.h"
#include "records/premium.h"
#include "shop/ads/ads_manager.h"
#include "shop/standin/stand_in_store.h"
#include "ui/fade.h"
#include "world/location/mission_scenery.h"

namespace dovrask {

void RegisterCareerTypes() {
    RegisterTypes<ChangeMaterial, PlaneColorSetupGO, PlaneStand, UnitPaint>();
    RegisterTypes<ColorsList, ColorTypePick, PaintDecalList, ColorButton, ColorSchemeButton, UnlockColorEditor,
                  RemoveIfColorEditor, BlockFrontDecal>();
    RegisterTypes<BaseMenu, BaseWindow, BaseCamera, CameraFollow, BaseCameraTestAnimation, BaseStructure,
                  BaseStructures, Apron, FixDeadlock, Quartermaster, Mechanic, Nurse, BriefingChooseWindow,
                  MenuBriefing, CenteredRow, ShownWith, PriceLabel, MessageBox, ShowMessageBox>();
    RegisterTypes<BuildingTag, StructuresMenu, ResourcesMenu, ExchangePrice, CashCounter, BaseCostCounter, SkillButton,
                  SkillBuyWindow>();
    // PlanesListBase and PlaneTagBase belong to the hangar; the flight registers its own
    // PlanesList and PlaneTag, so take care which pair a change is meant for.
    RegisterTypes<PlayerPlanes, PlaneShadowHangar, PlanesListBase, PlaneTagBase, ShowWhenCurrentPlaneDamaged,
                  UpgradesList, UpgradeButton, UpgradeBuyWindow>();
    RegisterTypes<PilotsInPlane, PilotButton, MenuPilots, PilotInfoTag, TrainWindow, TrainButton>();
    RegisterTypes<Tokens, TokenTag, TokenWindow, BoosterTag, AchievementWindow, AchievementButton, AchievementChecker,
                  BaseButton, DailyChallengeWindow, DailyRewardWindow, BankWindow, BankReminder, PremiumModeWindow>();
    RegisterTypes<AdsRewardedVideoButton, ShowRewardedInterstitialAd, OfferWallButton>();
    RegisterTypes<IAPManager, IAP_click_Purchase, IAPShopWindow>();

    // What the layers below ask of the career.
    Fade::progress = [] { return Fade::Progress{Player::Career().finishedMissions, Player::basicMode}; };
    // No real store is reached from this game: it sells through its own, which charges nothing.
    IAPManager::storeOfTheBuild = StandInStore;
    // Either kind of purchase is enough, and the second is asked about only when the first is
    // missing.
    AdsManager::paidForPeace = [] { return Purchases::HasRemovedAds() || Purchases::HaveAnyInAppPurchases(); };
    MissionScenery::baseForestPrefab = BaseLocation::GetForestPrefab;
    Sortie::nation = Player::GetNation;
    // The spelled-out int& hands out the career's own counter, so a caller can change it as well
    // as read it. Without it the lambda would return a copy.
    Sortie::missionsFlown = []() -> int& { return Player::Career().finishedMissions; };
    Sortie::inBase = Player::IsInBase;
    Sortie::cameHomeUnscathed = [] { Player::AddExp(Player::expForNotDamagedPlanes); };
    // Only the player's own kills raise the mission's count, but premium and achievements are told
    // of the hull whoever destroyed it. The count goes up first, so both already see the new
    // number if they read it.
    Sortie::enemyDestroyed = [](const Hull& hull, bool byPlayer) {
        if (byPlayer) Mission::IncreaseKillCount();
        Premium::HullDestroyed(hull);
        Achievements::HullDestroyed(hull);
    };
    // This hook and the next two must name the same token, or the count, the name and the picture
    // would not belong together.
    Sortie::bomberTokens = [] { return Premium::GetTokenCount(eToken::callBombers); };
    Sortie::bomberTokenName = [] { return Premium::GetTokenName(eToken::callBombers); };
    Sortie::bomberTokenPicture = [] { return Premium::GetTokenMaterial(eToken::callBombers); };

    // What the career's records ask of the base.
    CareerCalls::inBase = [] { return static_cast<bool>(BaseMenu::instance); };
    CareerCalls::makeRoomForPlane = Orders::BuildForNewPlane;
    // An empty result means that there is no plane list to ask, which a caller must keep apart
    // from a real colour number, 0 included.
    CareerCalls::hangarLivery = []() -> std::optional<int> {
        if (!PlayerPlanes::instance) return std::nullopt;
        return PlayerPlanes::instance->newPlaneColorID;
    };
    CareerCalls::colorEditorBought = Purchases::HasPurchasedColorEditor;

    // What the missions and the tutorial ask of the base.
    BaseCalls::messageOpen = MessageBox::IsOpen;
    BaseCalls::message = [](std::string_view text) { MessageBox::Show(text); };
    // The flag is read anew at each call; storing its value here would freeze the state it had at
    // registration.
    BaseCalls::hangarShown = [] { return BaseMenu::hangarView; };
    BaseCalls::resourcesOpen = [] { return ResourcesMenu::isOpen; };
    BaseCalls::structuresOpen = [] { return StructuresMenu::isOpen; };
    BaseCalls::suggestHangar = [] {
        // Without a base menu the suggestion is dropped silently, and it is not kept for a menu
        // that appears later.
        if (BaseMenu* menu = BaseMenu::instance) menu->SuggestTab(menu->menuButtonHangar);
    };
    BaseCalls::suggestBriefing = [] {
        if (BaseMenu* menu = BaseMenu::instance) menu->SuggestTab(menu->menuButtonBriefing);
    };
    // Presses the close buttons for the player, so the windows go through the same "Click" message
    // that the buttons handle.
    BaseCalls::closeHangar = [] {
        const BaseMenu* menu = BaseMenu::instance;
        // An inactive close button is taken to mean that there is nothing to close. False tells
        // the caller that no click was sent.
        if (!menu || !menu->hangarCloseButton || !menu->hangarCloseButton->IsActive()) return false;
        menu->hangarCloseButton->Send("Click");
        // The planes' button is optional: the result is true even when only the hangar's button
        // was there to press.
        if (menu->planesCloseButton) menu->planesCloseButton->Send("Click");
        return true;
    };
    BaseCalls::planesChanged = [] {
        // Only a plane list that exists needs redrawing; otherwise the news is ignored.
        if (PlayerPlanes::instance) PlayerPlanes::instance->Print();
    };
    BaseCalls::build = Orders::AddBuilding;
    BaseCalls::missionSettled = Mechanic::ShowNoDamagedPlanesText;
    BaseCalls::homeBase = BaseLocation::GetBaseLocationPrefab;
    BaseCalls::nationLivery = [](eNation nation, std::string_view prefabID) {
        return ChangeMaterial::GetNationColor(nation, prefabID);
    };
    BaseCalls::preparePaint = [](const Object& unit) {
        // A unit without a ChangeMaterial component is left as it is, so callers may pass any
        // object.
        if (const ChangeMaterial* paint = unit.Get<ChangeMaterial>()) paint->LoadDefaultTexture();
    };
    // The three functions are matched by position: read the next campaign number, set it, then
    // read and advance it. Swapping them could still compile if their types allow it, and would
    // mix up the numbering.
    CampaignStore::ids = {CommunityHistory::GetNextCustomCampaignUIDValue,
                          CommunityHistory::SetNextCustomCampaignUIDValue,
                          CommunityHistory::GetIncreaseNextCustomCampaignUID};
}

}  // namespace dovrask
