#include "menus/start_application.h"

#include "career/account/purchases.h"
#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_game.h"
#include "engine/scene/scene.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "menus/fps_setup.h"

namespace dovrask {
namespace {

constexpr float kBannerLoadSeconds = 2.5f;
constexpr int kSettleFrames = 10;

bool WaitsForBanner() {
    return Platform::android() && !Purchases::HasRemovedAds() &&
           GameConfig::GetConfigValueAsBool("ShowBannerInMainMenu");
}

}  // namespace

void StartApplication::WhenStarted() {
    Log::Info(" DISABLE_INAPPS=false DISABLE_ADS=false DISABLE_ANALYTICS=false PERFORMANCE_REPORTING=False");
    Platform::CheckDevMode();
    Run(GoOn());
}

Routine StartApplication::GoOn() {
    // The account's scene, on its first entry, leads on to the menu at once: both are read while the start settles.
    Scene::Foresee({CloudSave_Config::cloudSaveSceneName, "menu"});
    co_await NextFrame();
    // The frames that settle the start are drawn as fast as they can be, where the frame rate would have the game
    // sleep through most of them; a banner's seconds are waited out at that rate.
    if (WaitsForBanner()) {
        FPSSetup::Init();
        co_await Seconds(kBannerLoadSeconds);
    } else {
        co_await Frames(kSettleFrames);
        FPSSetup::Init();
    }
    Scene::Load(CloudSave_Game::IsCloudEnabled() ? CloudSave_Config::cloudSaveSceneName : "menu");
}

}  // namespace dovrask
