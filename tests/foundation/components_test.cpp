/*
 * Places the Tests/Switches group afresh in each test and drives its store condition, its
 * translated label and its pause and save buttons.
 */
#include "engine/platform/preferences.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/translate.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

Object& Switches() {
    return *Templates::Place("Tests/Switches");
}

TEST(PlatformCondition, AnObjectStaysOnlyInItsStore) {
    for (const bool amazon : {false, true}) {
        // Selected before the group is placed, so that the condition already finds the right store
        // when the following frames run.
        Platform::Select(BuildFlags{.android = true, .google = !amazon, .amazon = amazon});
        const Object& switches = Switches();
        Step(2);
        EXPECT_EQ(switches.Find("NotOnGoogle") != nullptr, amazon);
    }
}

TEST(Translate, AHiddenLabelFollowsTheLanguage) {
    Object& label = *Switches().Find("Label");
    Step();
    EXPECT_EQ(label.Get<TextMesh>()->text, "Reward: 5 gold");
    label.SetActive(false);
    // No Step follows: the text has to change within this call although the label is inactive,
    // while the stored Language stays EN.
    Trl::SetDownloadedLanguage("DE", false);
    EXPECT_EQ(label.Get<TextMesh>()->text, "Belohnung: 5 Gold");
    EXPECT_EQ(Preferences::GetString("Language"), "EN");
}

TEST(PauseManager, ButtonsPauseAndSave) {
    Object& switches = Switches();
    switches.Send("Pause");
    EXPECT_EQ(Time::Scale(), 0);
    switches.Send("UnPause");
    EXPECT_EQ(Time::Scale(), 1);
    switches.Send("Click");
    EXPECT_TRUE(MUI_data::CanLoad());
}

}  // namespace

}  // namespace dovrask
