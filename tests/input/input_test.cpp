/*
 * Plays raw device events through to the flight controls: binding text is parsed and written back,
 * then queued key, mouse, gamepad and touch events run over a few frames and the resulting sticks,
 * buttons and rumble are read. Events wait in InputQueue, so a Step must follow them before
 * ControllerInput or VirtualJoystick is asked. The steering and gamepad tests begin with
 * StartInput.
 */
#include "engine/assets/resources.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"
#include "engine/text/font.h"
#include "flight/player/virtual_joystick.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_glyphs.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

TEST(Bindings, TheDefaultsAreAllReadAndReachEveryActionFromAGamepad) {
    const Bindings defaults = ActionMap::Defaults();
    // One equals sign in the resource stands for one binding, so a line that the parser rejects
    // makes the counts differ. A comment in that text must not contain the sign.
    EXPECT_EQ(std::ssize(defaults.All()), std::ranges::count(*Resources::Text("Input/Bindings"), '='));
    EXPECT_EQ(Bindings::Parse(defaults.ToText()).All(), defaults.All());
    for (int i = 1; i < ToInt(eAction::num); ++i) {
        // Two booleans are compared below: an action lacks a gamepad binding exactly when it is
        // LookBack_unused, so giving that one a binding fails too.
        const auto action = static_cast<eAction>(i);
        EXPECT_EQ(defaults.Find(action, eDevice::gamepad) == nullptr, action == eAction::LookBack_unused)
            << NameOf(action);
    }
}

TEST(Bindings, DamagedLinesAreLeftOut) {
    EXPECT_TRUE(
        Bindings::Parse("num = key A\nAim = axis num\nAim = key\n=\nAim sideways = key A\nAim =").All().empty());
}

TEST(Bindings, AnElementLeavesItsRivalButNotTheMenus) {
    Bindings bindings = Bindings::Parse("Aim = button south\nPause = button north\nUI_Action_OK = button south");
    // Pause gives up its north button and Aim loses south, while UI_Action_OK keeps it, since a
    // menu action may share an element with a flight action. The new binding goes to the end.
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

void StartInput() {
    ControllerInput::ForceCreate();
    Step(5);
}

Vec3 Fly() {
    Step();
    return {ControllerInput::GetFlyVector(), 0};
}

TEST(Steering, ThePointerYieldsToKeysAndToAGamepadWhileItIsAttached) {
    StartInput();
    const Vec2 held = ControllerInput::MouseStick({1, 0.5f}, 0.5f);
    // Offsets count in half screen heights: on a height of 720, a distance of 360 by 180 pixels
    // from the middle is the pointer (1, 0.5) from which held was computed.
    InputQueue::MouseMove(Screen::Size() / 2.0f + Screen::Size().y * Vec2(0.5f, 0.25f));
    EXPECT_THAT(Fly(), IsNear({held, 0}));
    InputQueue::Key(eKey::A, true);
    EXPECT_THAT(Fly(), IsNear({-1, held.y, 0}));
    InputQueue::Key(eKey::A, false);

    InputQueue::AttachPad({.id = 1});
    InputQueue::PadAxis(1, ePadAxis::leftY, -1);
    EXPECT_THAT(Fly(), IsNear({0, -1, 0}));
    // A tilt of 0.1 reads as zero, and even two seconds later the resting pad still keeps the
    // pointer out.
    InputQueue::PadAxis(1, ePadAxis::leftY, 0.1f);
    StepSeconds(2);
    EXPECT_THAT(Fly(), IsNear({0, 0, 0}));
    InputQueue::DetachPad(1);
    StepSeconds(0.2f);
    EXPECT_THAT(Fly(), IsNear({held, 0}));
}

TEST(Steering, TheMouseRestsInTheMiddleAndIsGentleNearIt) {
    // At the middle setting the reach is the screen's half height; the least setting halves it, the most doubles it.
    const struct {
        Vec2 pointer;
        float sensitivity, least, most;
    } cases[] = {{{0.05f, 0}, 0.5f, 0, 0}, {{0.2f, 0}, 0.5f, 0.05f, 0.1f}, {{0, -0.5f}, 0.5f, -0.36f, -0.3f},
                 {{1, 0}, 0.5f, 1, 1},     {{2, 0}, 0.5f, 1, 1},           {{0.05f, 0}, 1, 0, 0},
                 {{0.53f, 0}, 1, 1, 1},    {{0, 0.2f}, 1, 0.15f, 0.25f},   {{1, 0}, 0, 0.35f, 0.36f},
                 {{2, 0}, 0, 1, 1},        {{0, -0.5f}, 0, -0.13f, -0.1f}};
    for (const auto& [pointer, sensitivity, least, most] : cases) {
        const Vec2 stick = ControllerInput::MouseStick(pointer, sensitivity);
        // A case moves the pointer along one axis, and the stick is judged on that one. A pointer
        // of 1 gives full deflection at 0.5 but about 0.35 at 0, while at 1 even 0.53 is full.
        const float along = pointer.x != 0 ? stick.x : stick.y;
        const std::string where = fmt::format("{}, {} at {}", pointer.x, pointer.y, sensitivity);
        EXPECT_GE(along, least - 1e-4f) << where;
        EXPECT_LE(along, most + 1e-4f) << where;
        // Full deflection has no single pointer, as 1 and 2 both give it at 0.5, so the way back
        // is tried below it. Sticks are compared rather than pointers, because different pointers
        // may share a stick.
        if (std::abs(along) < 1) {
            const Vec2 back = ControllerInput::MouseFor(stick, sensitivity);
            EXPECT_THAT(Vec3(ControllerInput::MouseStick(back, sensitivity), 0), IsNear({stick, 0})) << where;
        }
    }
}

TEST(Gamepad, RumblesAndActsOnlyAsTheOptionsAllow) {
    StartInput();
    InputQueue::AttachPad({.id = 1, .motors = 1});
    InputQueue::PadButton(1, ePadButton::leftShoulder, true);
    Step();
    EXPECT_TRUE(ControllerInput::GetAccelerate());
    ControllerInput::OnPlaneShoot20mm();
    EXPECT_EQ(Input::RumbleStrength(1, 0), 0.5f);
    StepSeconds(0.2f);

    MUI_data::Set(eCheck::useJoystickVibration, false);
    ControllerInput::OnPlaneHit();
    EXPECT_EQ(Input::RumbleStrength(1, 0), 0);
    MUI_data::Set(eCheck::detectControllers, false);
    // The pad stays attached with its shoulder button held; the option alone takes it out, one
    // frame later.
    Step();
    EXPECT_FALSE(ControllerInput::GetAccelerate());
    EXPECT_FALSE(ControllerInput::HaveUIInputFromJoystick());
}

TEST(TouchStick, BlinksUntilAFingerTakesItAndStaysWithThatFinger) {
    Platform::Select(eProfile::phone);
    MUI_data::Set(eCheck::useVirtualJoystick, true);
    const Object& pivot = *Stage("- {from: UI/Joystick}").Find("Pivot");
    StepSeconds(4.9f);
    EXPECT_FALSE(pivot.IsActive());
    StepSeconds(0.3f);
    EXPECT_TRUE(pivot.IsActive());

    const Vec2 middle = Screen::Size() / 2.0f;
    InputQueue::Finger(1, eTouchPhase::began, middle);
    Step();
    InputQueue::Finger(2, eTouchPhase::began, middle + 100.0f);
    InputQueue::Finger(1, eTouchPhase::moved, middle + Vec2(Screen::Size().y * 0.075f, 0));
    Step();
    EXPECT_THAT(VirtualJoystick::axis, IsNear({0.5f, 0, 0.1f}));
    // The second finger is still down when the first lifts, yet it does not inherit the stick: the
    // axis falls to zero.
    InputQueue::Finger(1, eTouchPhase::ended, middle);
    Step(2);
    EXPECT_THAT(VirtualJoystick::axis, IsNear(Vec3(0)));
    EXPECT_FALSE(pivot.IsActive());
}

}  // namespace

}  // namespace dovrask
