/*
 * Two loaders that pick the next scene. After a mission, BaseLoader first settles which ad may
 * come up and then goes by the kind of mission and the number finished. BaseLoaderFromMenu sends a
 * career under way straight to the base; otherwise it runs the intro as a timed routine, sends the
 * message for the first mission, and only then shows the start button.
 */
#include "menus/loaders.h"

#include "career/rewards/ad_rewards.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "shop/ads/ads_manager.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Indexed by the nation's number, so the order must follow eNation. kVoiceSets is just searched,
// and its order does not matter.
constexpr std::array<std::string_view, 5> kIntro{"IntroUS", "IntroEN", "IntroRUS", "IntroGER", "IntroJAP"};
constexpr std::array<std::string_view, 5> kVoiceSets{"EN", "RU", "DE", "US", "JP"};
constexpr float kReadingPause = 1.5f;

}  // namespace

Routine BaseLoader::GoOn() {
    co_await NextFrame();
    if (MissionGenerator::Current().customMission) {
        AdsManager::ShowFullScreenAd();
    } else if (Player::Career().finishedMissions != 0) {
        // The offer of gold for an ad waits in the base; otherwise a plain ad may come now.
        const bool offer = Tutorial::IsFinished() &&
                           (AdsManager::DrawShowRewardedInterstitialAd() ||
                            (AdsManager::CanShowRewardedInterstitialAd() && !AdsManager::CanShowFullScreenAd()));
        // Before the tutorial is finished the draw is not even made, and the plain ad is the one
        // asked for.
        if (offer) {
            ShowRewardedInterstitialAd::show = true;
        } else {
            AdsManager::ShowFullScreenAd();
        }
    }
    if (MissionGenerator::Current().customMission) {
        Scene::Load(MissionGenerator::Current().customMissionIsTest ? "editor" : "communityMenu");
    } else {
        Scene::Load(Player::Career().finishedMissions != 0 ? "base" : "chooseNation");
    }
}

void BaseLoaderFromMenu::Describe(TypeBuilder<BaseLoaderFromMenu>& type) {
    using Self = BaseLoaderFromMenu;
    type.Field("tm", &Self::tm).Field("startButton", &Self::startButton).Method("StartNow", &Self::StartNow);
}

void BaseLoaderFromMenu::WhenStarted() {
    if (Player::Career().finishedMissions > 0) return Scene::Load("base");
    Run(Introduce());
}

Routine BaseLoaderFromMenu::Introduce() {
    MUI_data::Set(eCheck::hardcoreMode, false);
    MUI_data::Set(eCheck::friendsOnRadar, true);
    // num is no nation and has no entry in kIntro; the start button still comes.
    if (Player::nation == eNation::num) {
        Log::Warning("There is no intro without a nation");
    } else {
        const std::string_view intro = kIntro[ToInt(Player::nation)];
        for (TextMesh* text : tm) SetText(text, Trl::Get(fmt::format("t_{}", intro)));
        co_await Seconds(kReadingPause);
        // Other voice sets get the text alone and skip the second pause.
        if (std::ranges::count(kVoiceSets, Radio::GetRadioDir()) > 0) {
            Radio::MessageI(intro);
            co_await Seconds(kReadingPause);
        }
    }
    object().Send("InitFirstMission");
    SetActive(startButton, true);
    if (auto* window = startButton->GetInParents<ControllerSelectionWindow>()) window->SelectObject(startButton);
    MUI_data::Save();
}

void BaseLoaderFromMenu::StartNow() {
    Scene::Load("mission");
}

}  // namespace dovrask
