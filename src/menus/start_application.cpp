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
    co_await NextFrame();
    FPSSetup::Init();
    const Wait pause = WaitsForBanner() ? Seconds(kBannerLoadSeconds) : Frames(kSettleFrames);
    co_await Wait(pause);
    Scene::Load(CloudSave_Game::IsCloudEnabled() ? CloudSave_Config::cloudSaveSceneName : "menu");
}

}  // namespace dovrask
