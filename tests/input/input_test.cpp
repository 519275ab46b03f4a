#include "engine/assets/resources.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"
#include "engine/text/font.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_glyphs.h"
#include "input/virtual_joystick.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

TEST(Bindings, TheDefaultsAreAllReadAndReachEveryActionFromAGamepad) {
    const Bindings defaults = ActionMap::Defaults();
    EXPECT_EQ(std::ssize(defaults.All()), std::ranges::count(*Resources::Text("Input/Bindings"), '='));
    EXPECT_EQ(Bindings::Parse(defaults.ToText()).All(), defaults.All());
    for (int i = 1; i < ToInt(eAction::num); ++i) {
        const auto action = static_cast<eAction>(i);
        EXPECT_EQ(defaults.Find(action, eDevice::gamepad) == nullptr, action == eAction::LookBack_unused) << NameOf(action);
    }
}

TEST(Bindings, DamagedLinesAreLeftOut) {
    EXPECT_TRUE(Bindings::Parse("num = key A\nAim = axis num\nAim = key\n=\nAim sideways = key A\nAim =").All().empty());
}

TEST(Bindings, AnElementLeavesItsRivalButNotTheMenus) {
    Bindings bindings = Bindings::Parse("Aim = button south\nPause = button north\nUI_Action_OK = button south");
    bindings.Bind({eAction::Pause, eHalf::positive, *Element::Parse("button south")});
    EXPECT_EQ(bindings.ToText(), "UI_Action_OK positive = button south\nPause positive = button south\n");
}

TEST(Glyphs, EveryFamilyDrawsEveryButton) {
    for (const ePadFamily family : {ePadFamily::xbox, ePadFamily::playStation, ePadFamily::nintendo}) {
        for (int button = 0; button < ToInt(ePadButton::num); ++button) {
            const auto glyph = ControllerGlyphs::GetGlyph({eElement::button, button}, family);
            ASSERT_TRUE(glyph);
            EXPECT_GT(glyph->glyphFont->Advance(glyph->text[0]), 1.12f) << glyph->text;
        }
    }
}

TEST(KeyNames, AreTranslatedPieceByPiece) {
    Trl::SetLanguage("DE");
    EXPECT_EQ(ControllerInput::TranslateControlKeyName("Left Control + F"), "Strg + F");
    EXPECT_EQ(ControllerInput::TranslateControlKeyName("Space++"), "Leertaste++");
    EXPECT_EQ(ControllerInput::TranslateControlKeyName(""), "");
}

//MORE
}  // namespace

}  // namespace dovrask
