/*
 * Checks what the player is told in flight and what is heard around it: the result and text of a
 * task, the order and subtitles of radio messages, the presence of a clip for each line and order,
 * and the handover of music between scenes. Tasks are fed through the static counters of Factory,
 * while radio and music are stepped through time and read from their audio sources.
 */
#include "campaigns/targets.h"
#include "engine/audio/audio_source.h"
#include "engine/text/text_mesh.h"
#include "flight/sound/music_manager.h"
#include "flight/sound/radio.h"
#include "flight/units/town_units.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "missions/generation/task.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// Half is rounded down: 2 of 6 fails, but 1 of 3 stands. With a single building, half would round
// to 0, and losing it must fail all the same.
TEST(Task, ProtectionFailsBelowHalfAndDestructionEndsAtNone) {
    using enum eTaskResult;
    const struct {
        eTask type;
        int left, total;
        eTaskResult result;
        std::string text;
    } cases[] = {
        {eTask::protectFriend, 3, 6, none, "Protect refinery 3/6"}, {eTask::protectFriend, 2, 6, failed, ""},
        {eTask::protectFriend, 1, 3, none, "Protect refinery 1/3"}, {eTask::protectFriend, 0, 1, failed, ""},
        {eTask::destroyEnemy, 5, 3, none, "Destroy refinery 0/3"},  {eTask::destroyEnemy, 0, 3, completed, ""},
    };
    for (const auto& [type, left, total, result, text] : cases) {
        // The task takes its numbers from these counters. Protection shows what is left,
        // destruction what is gone, and with 5 left of 3 the text says 0/3 rather than a negative
        // count. Once a task has ended its text is empty.
        Factory::count = left;
        Factory::max = total;
        Task task(type, eqType::refinery, 1);
        EXPECT_EQ(task.GetResult(true), result) << left << "/" << total;
        EXPECT_EQ(task.GetText(), text);
    }
}

/// The subtitles shown until the radio falls silent; an empty one for a clip that had none.
std::vector<std::string> Listen() {
    const Object& radio = Scene::FindFirst<Radio>()->object();
    std::vector<std::string> heard;
    // The first step lets the waiting messages begin; without it the radio would still be silent
    // and the loop would end at once.
    for (Step(); radio.Get<AudioSource>()->IsPlaying(); Step()) {
        // A play time of 0 marks a clip that has just begun, so each clip is noted once.
        if (radio.Get<AudioSource>()->PlayTime() == 0) heard.push_back(radio.GetInChildren<TextMesh>()->text);
        // At the end of a clip the source may read as silent before the next one begins, which
        // would end the loop too early. The extra step carries it over that gap.
        if (radio.Get<AudioSource>()->PlayTime() + 0.02f > radio.Get<AudioSource>()->clip->length) Step();
    }
    return heard;
}

TEST(Radio, DropsRepeatsAndGivesUpSubtitlesAfterAKill) {
    MUI_data::Set(eCheck::showSubtitles, true);
    Radio::Message(eRadio::bombsAway);
    Radio::Message(eRadio::bombsAway);
    Radio::MessageD(eRadio::tankDestroyed);
    Radio::MessageD(eRadio::boatDestroyed);
    Radio::Message(eRadio::readyForOrders);
    // Five messages give three clips. The two after the first stay without text although subtitles
    // are switched on.
    EXPECT_THAT(Listen(), testing::ElementsAre("Bombs away!", "", ""));
}

TEST(Radio, HasAClipForEveryLineAndEveryOrder) {
    const auto hasClip = [](std::string_view name) {
        // A line may lie in any of the three folders, and its first take is enough.
        return std::ranges::any_of(std::array{"Misc", "Destroyed", "OrdersIntro"}, [name](const char* folder) {
            return AudioClip::Find(fmt::format("RADIO/EN/{}/{}_01", folder, name)) != nullptr;
        });
    };
    for (const auto& [name, value] : TableOf<eRadio>().All())
        EXPECT_TRUE(hasClip(name) || name == "none" || name == "num") << name;
    for (const auto& [name, value] : TableOf<eqType>().All()) {
        // Types without a name aren't given as orders, so they need no clips.
        if (TargetOf(static_cast<eqType>(value)).name.empty()) continue;
        EXPECT_TRUE(hasClip(fmt::format("destroy_{}", name)) && hasClip(fmt::format("protect_{}", name))) << name;
    }
}

TEST(Music, FadesToEachScenesKindAndStopsWhenTurnedDown) {
    MUI_data::Init();
    const AudioSource& player = *Stage("[{from: MISSIONS/Music, with: {type: menu}}]").Get<AudioSource>();
    StepSeconds(3);
    EXPECT_EQ(player.clip, AudioClip::Find("Music/Menu"));
    EXPECT_EQ(player.volume, MUI_data::GetFloat(eSlider::volumeMusic));

    Stage("[{from: MISSIONS/Music, with: {type: inbase}}]");
    // After one second the old music is still fading out, so the clip hasn't changed yet; after
    // 3.5 seconds it has.
    StepSeconds(1);
    EXPECT_EQ(player.clip, AudioClip::Find("Music/Menu"));
    StepSeconds(2.5f);
    EXPECT_EQ(player.clip, AudioClip::Find("Music/Base"));
    // The second music object gives its kind to the first and goes, so the reference to the first
    // source stays good throughout.
    EXPECT_EQ(Scene::FindAll<MusicManager2>().size(), 1u);

    // A volume this low counts as off: the source stops instead of playing on unheard.
    MUI_data::SetFloat(eSlider::volumeMusic, 0.05f);
    StepSeconds(0.2f);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace dovrask
