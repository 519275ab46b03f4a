/*
 * Covers the stored settings, frame rates, graphic quality, platform checks, web requests and
 * saved games. Most tests choose a platform or write a raw preference first, then call the code
 * and compare either the value read or the exact text stored. Those texts are the format of
 * existing records, so a changed order or separator would make old records read differently.
 */
#include "engine/platform/preferences.h"
#include "foundation/platform/platform.h"
#include "foundation/platform/www_wrapper.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/save_wrapper.h"
#include "menus/fps_setup.h"
#include "support/game_test.h"
#include "world/location/graphic_quality.h"

namespace dovrask {
namespace {

TEST(Settings, APhonesDefaultsAreStoredInOrder) {
    Platform::Select(eProfile::phone);
    MUI_data::Init();
    MUI_data::Save();
    // One digit for each switch, then a bar, then the eight slider levels with x between them.
    // Position alone tells which is which.
    EXPECT_EQ(Preferences::GetString("MUI_data8"), "010000011100110100|0.8x1x0.3x0.5x0.5x0.9x0.3x0.5");
}

TEST(Settings, AShortRecordKeepsTheOtherDefaults) {
    Preferences::SetString("MUI_data8", "1|0,5xloudx7x-2xnan");
    EXPECT_TRUE(MUI_data::Get(eCheck::switchInterfaceSides));
    EXPECT_TRUE(MUI_data::Get(eCheck::friendsOnRadar));
    // A decimal comma is read like a point, and a word such as loud becomes 0. Whatever the record
    // does not reach, here the second switch and the sixth slider, keeps its default.
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeInterface), 0.5f);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeBattle), 0);
    // A level out of range, or not a number, is brought back onto its slider.
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 1);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::virtualJoystickSize), 0);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::accelerometerSensitivity), 0);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::UItransparency), 0.9f);
    ExpectError("MUI_data");
    EXPECT_FALSE(MUI_data::Get(eCheck::num));
}

TEST(Settings, FrameRatesFollowTheDisplay) {
    // On a desktop display the pair is half the refresh rate, rounded down, and the full rate: 75
    // gives 37 and 75. A rate of 0 is treated like 120. Handhelds have 30 as the lower rate, and
    // at 120 the upper one is 60.
    const std::tuple<int, bool, FrameRates> cases[] = {{90, true, {30, 90}},    {120, true, {30, 60}},
                                                       {0, false, {60, 120}},   {60, false, {30, 60}},
                                                       {120, false, {60, 120}}, {75, false, {37, 75}}};
    for (const auto& [refreshRate, handheld, rates] : cases) EXPECT_EQ(FrameRates::For(refreshRate, handheld), rates);
}

TEST(Settings, LowQualityHidesTheForestAndSkipsWhatIsGone) {
    GraphicQuality::forest = Stage("- {name: Forest}\n- {name: Quality, GraphicQuality: }");
    GraphicQuality::clouds = Object::Create("Clouds");
    // Destroyed while GraphicQuality still refers to it, so both passes below have to step over a
    // missing object.
    GraphicQuality::clouds->Destroy();
    Step(20);
    for (const bool low : {true, false}) {
        MUI_data::Set(eCheck::fogOff, low);
        Step();
        EXPECT_EQ(GraphicQuality::forest->IsActive(), !low);
    }
}

TEST(Platform, AFoldingLaptopIsAskedAgainEveryThreeSeconds) {
    // Static, because a member function of a local class cannot use the automatic variables around
    // it, and the test changes the value after the bridge is handed over.
    static int hidden = 1;
    struct Laptop final : AndroidBridge {
        std::optional<bool> HasSystemFeature(std::string_view feature) override {
            return feature == "org.chromium.arc";
        }
        std::optional<int> ConfigurationField(std::string_view field) override {
            return field == "keyboard" ? 2 : hidden;
        }
    };
    Platform::Select(BuildFlags::Of(eProfile::phone), std::make_unique<Laptop>());
    EXPECT_TRUE(Platform::keyboardAvailable());
    EXPECT_FALSE(Platform::haveTouch());
    hidden = 2;
    // 2.5 seconds fall short of the next query, and 0.6 more carry the clock past three.
    StepSeconds(2.5f);
    EXPECT_FALSE(Platform::haveTouch());
    StepSeconds(0.6f);
    EXPECT_TRUE(Platform::haveTouch());
}

TEST(WWWwrapper, EscapesAQuery) {
    // A space becomes a plus, other bytes lower-case hex, and ü two escapes because it is two
    // bytes in UTF-8.
    EXPECT_EQ(WWWwrapper::EscapeURL("a b/ü.-"), "a+b%2f%c3%bc.-");
}

TEST(WWWwrapper, WithoutAnAddressItFailsAtTheNextPollLikeAnyOther) {
    const WWWwrapper request("", {{"Action", "LoginV2"}}, {});
    EXPECT_FALSE(request.isDone());
    Step();
    EXPECT_TRUE(request.isDone());
    EXPECT_NE(request.error(), "");
}

TEST(SaveWrapper, OneDocumentIsWrittenAfterAWhileAndAtTheEnd) {
    Platform::Select(BuildFlags{.linuxStandalone = true, .steam = true});
    Object& wrapper = Stage("- {name: Saves, SaveWrapper: }");
    SaveWrapper::SetString("name", "Müller");
    StepSeconds(2);
    // This second change must not restart the delay: nothing is written after 2 seconds, yet the
    // document is there after 3.2.
    SaveWrapper::SetInt("gold", 7);
    EXPECT_FALSE(Preferences::HasKey("saveGame"));
    StepSeconds(1.2f);
    // Strings are kept as Base64 of their UTF-8 bytes, numbers as they are. Asking for a number as
    // a string gives the fallback.
    EXPECT_EQ(Preferences::GetString("saveGame"), R"({"name":"TcO8bGxlcg==","gold":7})");
    EXPECT_FALSE(Preferences::HasKey("gold"));
    EXPECT_EQ(SaveWrapper::GetString("name"), "Müller");
    EXPECT_EQ(SaveWrapper::GetString("gold", "none"), "none");

    SaveWrapper::DeleteKey("name");
    // Switching the object off writes at once, without waiting for the delay or a Step.
    wrapper.SetActive(false);
    EXPECT_EQ(Preferences::GetString("saveGame"), R"({"gold":7})");
}

TEST(SaveWrapper, ADamagedDocumentIsKept) {
    Platform::Select(BuildFlags{.steam = true});
    // The closing brace is missing, so this does not parse. The text must be copied aside before
    // the new document takes its key.
    Preferences::SetString("saveGame", R"({"gold":7)");
    SaveWrapper::SetInt("gold", 1);
    SaveWrapper::Save();
    EXPECT_EQ(Preferences::GetString("saveGame_damaged"), R"({"gold":7)");
}

}  // namespace

}  // namespace dovrask
