/*
 * Feeds queued events and playing clips through the engine and checks what each frame shows. The
 * input cases queue several events at once and see how Step deals them out; the sound case follows
 * IsPlaying while the game's time stands still.
 */
#include "engine/audio/audio_source.h"
#include "engine/platform/input_queue.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

TEST(Input, APressAndItsReleaseNeverShareAFrame) {
    InputQueue::MouseMove({10, 10});
    InputQueue::MouseButton(eMouseButton::left, true);
    InputQueue::MouseMove({90, 90});
    InputQueue::MouseButton(eMouseButton::left, false);
    Step();
    EXPECT_TRUE(Input::Mouse().Pressed(eMouseButton::left));
    // The second move was queued after the press, so it has to wait with the release; otherwise
    // the press would seem to happen at (90, 90).
    EXPECT_EQ(Input::MousePosition(), Vec2(10));
    Step();
    EXPECT_TRUE(Input::Mouse().Released(eMouseButton::left));

    InputQueue::Finger(7, eTouchPhase::began, {20, 20});
    InputQueue::Finger(7, eTouchPhase::ended, {25, 20});
    for (const eTouchPhase phase : {eTouchPhase::began, eTouchPhase::ended}) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
        // A finger moves the mouse position, as the check after the loop shows, but does not hold
        // the left button.
        EXPECT_FALSE(Input::Mouse().Held(eMouseButton::left));
    }
    EXPECT_EQ(Input::MousePosition(), Vec2(25, 20));
    // An ended touch is listed for one frame and then dropped.
    Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST(Input, EachMotorRunsForItsOwnTime) {
    InputQueue::AttachPad({.id = 3, .motors = 2});
    Step();
    Input::Rumble(3, 0, 0.8f, 1);
    Input::Rumble(3, 1, 0.5f, 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(Input::RumbleStrength(3, 0), 0.8f);
    EXPECT_EQ(Input::RumbleStrength(3, 1), 0);
}

TEST(Sound, AClipPlaysForItsLengthWithNoDeviceAndWhilePaused) {
    const auto sources = Stage(R"(
- name: Speaker
  AudioSource: [{clip: Sirens/Dive}, {clip: Sirens/Dive, pitch: 2}, {clip: Sirens/Dive, holdWhilePaused: true}])")
                             .GetAll<AudioSource>();
    const auto playing = [&] {
        return std::array{sources[0]->IsPlaying(), sources[1]->IsPlaying(), sources[2]->IsPlaying()};
    };
    const float length = sources[0]->clip->length;

    Time::SetScale(0);
    for (AudioSource* source : sources) source->Play();
    // At this point the clip with pitch 2 has long ended, as it takes half the length. The third
    // one is held by the pause, so it still counts as playing after the full length too.
    StepSeconds(length - 0.1f);
    EXPECT_THAT(playing(), testing::ElementsAre(true, false, true));
    StepSeconds(0.2f);
    EXPECT_THAT(playing(), testing::ElementsAre(false, false, true));
    // The scale is global and would otherwise stay at 0 for whatever runs next.
    Time::SetScale(1);
}

}  // namespace
}  // namespace dovrask
