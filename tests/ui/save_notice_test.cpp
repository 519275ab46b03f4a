#include "ui/save_notice.h"

#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

// The store is taken away in play, as a disk that is unplugged or a link that points nowhere: the player reads why on
// screen at once, the change waits in memory, and the next change after the store is back writes it.
TEST(SaveNotice, SaysWhyTheCareerIsNotSavedAndWhenItIsAgain) {
    const fs::path folder = Application::DataFolder();
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(folder));
    Stage(R"(
- {name: Camera, at: [0, 0, -10], Camera: {orthographic: true, size: 5, layers: MUI}, MUI_Input: }
- {name: Notice, from: UI/Label, with: {size: 0.3}, SaveNotice: {textUI: .}})");
    Step();
    EXPECT_EQ(SaveNotice::Text(), "");

    fs::remove(folder / "store.db");
    fs::create_symlink(folder / "unplugged" / "store.db", folder / "store.db");
    Preferences::SetString("career", "won a mission");
    EXPECT_FALSE(Preferences::Flush());
    Step();
    EXPECT_THAT(SaveNotice::Text(), testing::HasSubstr("could not be saved"));
    EXPECT_THAT(SaveNotice::Text(), testing::HasSubstr("cannot be opened"));

    fs::create_directory(folder / "unplugged");
    Preferences::SetInt("gold", 5);
    EXPECT_TRUE(Preferences::Flush());
    Step();
    EXPECT_THAT(SaveNotice::Text(), testing::HasSubstr("saved again"));
    StepSeconds(7);
    EXPECT_EQ(SaveNotice::Text(), "");
}

}  // namespace
}  // namespace dovrask
