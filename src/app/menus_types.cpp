/*
 * Registers the component types of the menus: start-up, main menu and loaders, promotion of other
 * games, settings, and the small conditions that show or delete objects. It sets no hooks.
 */
#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "menus/control_mapper.h"
#include "menus/dev_console.h"
#include "menus/display_options.h"
#include "menus/fps_setup.h"
#include "menus/games_promo.h"
#include "menus/games_promo_screens.h"
#include "menus/hidden_ui_window.h"
#include "menus/loaders.h"
#include "menus/main_menu.h"
#include "menus/menu_pages.h"
#include "menus/select_nation_menu.h"
#include "menus/show_when.h"
#include "menus/start_application.h"
#include "menus/testing_helper.h"
#include "menus/window_settings.h"

namespace dovrask {

void RegisterMenusTypes() {
    RegisterTypes<StartApplication, FPSSetup, ControlMapper, ControlMapperRow>();
    // BaseLoader and BaseLoaderFromMenu are separate types, so each must be listed.
    RegisterTypes<MainMenu, LanguageList, CreditsPage, SelectNationMenu, InitNationOnClick, BaseLoader,
                  BaseLoaderFromMenu>();
    RegisterTypes<GamesPromoConfig, TextureWWWDownloader, GamesPromoIcon, GamesPromoItem, GamesPromoListScreen,
                  GamePromoScreen>();
    RegisterTypes<WindowSettings, DisplayOptions, Stepper, HiddenUIWindow, TestingHelper, DevConsole>();
    // Each condition and its opposite is a type of its own, such as ShowWhenFreeGame and
    // ShowWhenPaidGame, so a new pair needs two entries.
    RegisterTypes<ShowWhenAdvancedMode, ShowWhenBasicMode, ShowWhenFreeGame, ShowWhenPaidGame, ShowWhenUsingInApps,
                  ShowWhenNotUsingInApps, ShowWhenNation, DeleteIfNotNation, DeleteIfNotNations, DeleteWhenCheck,
                  ShowIfNoBaseTokens, ShowIfNoMissionTokens, ShowIfPremiunMission>();
}

}  // namespace dovrask
