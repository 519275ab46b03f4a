/*
 * Gives every test a game in its starting state and the helpers to stage scenes, step frames and
 * check the log. A listener prepares a temporary data folder and resets the singletons before each
 * test, then stops the engine, settles the expected errors and removes the folder after it. An
 * error in the log fails the running test unless ExpectError announced it.
 */
#include "support/game_test.h"

#include "app/types.h"
#include "campaigns/server_www.h"
#include "career/shop/iap_manager.h"
#include "community/window_community.h"
#include "editor/editor_controller.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/http.h"
#include "engine/platform/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/save_wrapper.h"
#include "menus/games_promo.h"
#include "menus/testing_helper.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/achievements.h"
#include "records/player.h"
#include "shop/ads/ads_manager.h"
#include "shop/iap/iap_sku.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

// Lines of the running test only; the list is emptied when the test ends.
std::vector<std::string> logged;
std::vector<std::string> expectedErrors;

// Judges a line as it arrives, so an expectation added later does not excuse it. Lines of every
// level are kept for HasLogged, but only errors can fail a test here.
void Hear(eLogLevel level, std::string_view line) {
    logged.emplace_back(line);
    const auto announces = [line](const std::string& part) { return Contains(line, part); };
    if (level == eLogLevel::error && std::ranges::none_of(expectedErrors, announces))
        ADD_FAILURE() << "Logged: " << line;
}

/// What a test may have left behind in the game's singletons, put back as it is when the program starts.
void ForgetTheLastTest() {
    Log::Forget();
    Application::Forget();
    Scene::Forget();
    // A fixed seed gives each test the same random numbers, whatever ran before it.
    Random::Seed(0);
    Clock::Forget();
    Http::Trust({});
    Http::AnswerWith({});
    InputQueue::Forget();
    Platform::Forget();
    Deployment::Forget();
    Player::Forget();
    Achievements::Forget();
    MissionGenerator::Forget();
    ServerWWW::Forget();
    WindowCommunity::Forget();
    EditorController::Forget();
    Mission::Forget();
    Radio::Forget();
    Weather::Forget();
    Trl::Forget();
    GameConfig::Forget();
    MUI_data::Forget();
    SaveWrapper::Forget();
    GamesPromoConfig::Forget();
    TextureWWWDownloader::Forget();
    AdsManager::Forget();
    IAPSku::Forget();
    IAPManager::Forget();
    TestingHelper::Forget();
}

class FreshGame : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // mkdtemp replaces the six X in place, so it needs a string it may write to and a name
        // that ends in them.
        std::string folder = std::filesystem::temp_directory_path() / "dovrask-test-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder.data()));
        Application::SetDataFolder(folder);
        ForgetTheLastTest();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Stopped first, so that what is logged on the way down is still heard and can still meet
        // an expectation.
        Engine::Stop();
        // The exchange leaves an empty list for the next test while the loop goes through the old
        // one. An announced error that never came is a failure too.
        for (const std::string& part : std::exchange(expectedErrors, {}))
            EXPECT_TRUE(HasLogged(part)) << "Not logged: " << part;
        logged.clear();
        std::filesystem::remove_all(Application::DataFolder());
    }
};

}  // namespace

// Returns the first object of the scene, so the text must describe at least one.
Object& Stage(std::string_view yaml) {
    Object& holder = SceneBuilder::BuildScene(Data::Parse(yaml, "stage"));
    Object& first = *holder.Children().at(0);
    SceneBuilder::Launch(holder);
    return first;
}

void Step(int frames) {
    // Every frame lasts a sixtieth of a second regardless of real time, which keeps timed tests
    // exact and quick.
    for (int i = 0; i < frames; ++i) Engine::Step(1.0f / 60);
}

void StepSeconds(float seconds) {
    // Rounded to the nearest frame: 100.4 seconds are 6024 frames.
    Step(RoundToInt(seconds * 60));
}

void ExpectError(std::string part) {
    expectedErrors.push_back(std::move(part));
}

bool HasLogged(std::string_view part) {
    return std::ranges::any_of(logged, [part](const std::string& line) { return Contains(line, part); });
}

}  // namespace dovrask

int main(int count, char** arguments) {
    using namespace dovrask;
    testing::InitGoogleMock(&count, arguments);
    // GoogleTest takes ownership of the listener. End events run through the listeners in reverse
    // order, so this one adds its failures before the default printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshGame);
    // Subscribed before the types are registered and assets mounted, and held until main returns,
    // so it hears every test.
    const Log::Subscription listening(Hear);
    RegisterAllTypes();
    Engine::MountAssets();
    Engine::MountFixtures();
    return RUN_ALL_TESTS();
}
