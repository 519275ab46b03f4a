/*
 * Drives the interface's controls through messages, direct calls and queued mouse and key input,
 * and checks what is then shown. Some tests stage a small scene of their own; others take a
 * control from the gallery scene through InGallery. Queued input takes effect in a frame, so a
 * Step comes between it and its check.
 */
#include <set>

#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/touch_keyboard.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/text/text_mesh.h"
#include "support/game_test.h"
#include "ui/buttons/buttons.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/fade.h"
#include "ui/layout/screen_layout.h"
#include "ui/mui_input.h"
#include "ui/scroll/clipped_scroll.h"

namespace dovrask {
namespace {

// Loads the gallery when another scene is in play or the path finds nothing; later calls in the
// same test then give parts of the same scene. The object at the path must have a T, as the
// pointer is dereferenced.
template <class T>
T& InGallery(std::string_view path) {
    // The gallery of an earlier test may have been cleared since.
    if (!Scene::Is("gallery") || !Scene::Find(path)) {
        Scene::Load("gallery");
        Step(3);
    }
    return *Scene::Find(path)->Get<T>();
}

// The first and last screens share one shape, 2208/1242 = 1280/720 = 1.78, yet give 1 and 0.6, so
// the second argument counts too. Turning 2732 by 2048 upright lowers 0.6 to 0.45.
TEST(Scaler, ShrinksTheInterfaceOnTallScreensOnly) {
    EXPECT_FLOAT_EQ(MUI_setup_Scaler::ScaleFor({2208, 1242}, 401), 1);
    EXPECT_FLOAT_EQ(MUI_setup_Scaler::ScaleFor({2732, 2048}, 264), 0.6f);
    EXPECT_FLOAT_EQ(MUI_setup_Scaler::ScaleFor({2048, 2732}, 264), 0.45f);
    EXPECT_FLOAT_EQ(MUI_setup_Scaler::ScaleFor({1280, 720}, 0), 0.6f);
}

TEST(Button, DoesNotStayPressedWhenItIsHiddenOrDisabled) {
    Object& button = Stage("- {from: UI/TextButton}");
    const MaterialPtr look = button.Get<Renderer>()->GetMaterial();
    button.Send("Down");
    EXPECT_THAT(button.transform().LocalScale(), IsNear({0.95f, 0.95f, 1}));
    button.SetActive(false);
    // No Up is sent: hiding and showing the button has to end the press.
    button.SetActive(true);
    EXPECT_THAT(button.transform().LocalScale(), IsNear(Vec3(1)));

    button.Send("Down");
    button.Send("Disable");
    EXPECT_FALSE(button.Get<Collider>()->IsEnabled());
    button.Send("SetEnabled", true);
    EXPECT_EQ(button.Get<Renderer>()->GetMaterial(), look);
    EXPECT_THAT(button.transform().LocalScale(), IsNear(Vec3(1)));
}

TEST(ClippedView, CutsCollidersToWhatIsSeenAndKeepsAPressedRowClipped) {
    auto& view = InGallery<MUI_ClippedScroll>("List/View");
    view.ScrollOffset(0, 0.55f);
    const auto& first = InGallery<BoxCollider>("Row0");
    // A whole row is 1 high, as the last check shows. After scrolling by 0.55 half of it is left
    // in view, and its collider ends at the clip edge, so the hidden half takes no clicks.
    EXPECT_NEAR(first.Size().y, 0.5f, 0.001f);
    EXPECT_NEAR(first.WorldBounds().max.y, view.ClipArea().max.y, 0.001f);
    EXPECT_TRUE(view.IsClippedOutChild(*Scene::Find("Row19")));

    // A press may change the row's material, and the one in use must carry the clip edge, or the
    // row would be drawn past it.
    first.object().Send("Down");
    EXPECT_EQ(first.object().Get<Renderer>()->GetMaterial()->GetFloat("_ClipMaxY"), view.ClipArea().max.y);
    first.object().Send("Up");
    view.ResetPosition();
    EXPECT_NEAR(first.Size().y, 1, 0.001f);
}

TEST(ClippedView, TakesTheHeightOfItsContentAndKeepsItsTop) {
    // The view spans 1 to -1, and the picture in it, 4 high around -1, spans 1 to -3. The top
    // stays at 1 and the bottom moves to -3 less a margin of 0.1, with the background following.
    Stage(R"(
- {name: Back, from: UI/Picture, with: {size: [4, 2]}}
- name: View
  MUI_ClippedScroll: {scrollSize: [4, 2], container: Content, clipBkgToScreen: /Back, autoAdjustToContents: true}
  children: [{name: Content, children: [{from: UI/Picture, at: [0, -1], with: {size: [3, 4]}}]}]
)");
    Step(2);
    const Rect area = Scene::FindFirst<MUI_ClippedScroll>()->ClipArea();
    EXPECT_NEAR(area.max.y, 1, 0.001f);
    EXPECT_NEAR(area.min.y, -3.1f, 0.001f);
    EXPECT_NEAR(Scene::Find("Back")->Get<Renderer>()->WorldBounds().min.y, -3.1f, 0.001f);
}

TEST(ClippedView, EndsAboveTheScreensEdge) {
    Stage(R"(
- {from: UI/Rig, with: {fadeIn: false}}
- {name: Back, from: UI/Picture, at: [0, -3], with: {size: [4, 8]}}
- name: View
  at: [0, -3]
  MUI_ClippedScroll: {scrollSize: [4, 8], container: Content, clipBkgToScreen: /Back}
  children: [{name: Content}]
)");
    Step(2);
    const Rect area = Scene::FindFirst<MUI_ClippedScroll>()->ClipArea();
    EXPECT_NEAR(area.max.y, 1, 0.001f);
    // A height of 8 around -3 would reach down to -7; the area stops 0.2 above the lower edge of
    // the screen instead.
    EXPECT_NEAR(area.min.y, MUI_Input::View().min.y + 0.2f, 0.001f);
}

TEST(ClippedView, ARowThatWasDraggedToScrollIsNotChosen) {
    // Rows stand 1.1 apart: Row0 at 1, Row1 at -0.1, Row5 at -4.5. They outgrow a list 3 high,
    // which gives it something to scroll.
    Stage(R"(
- {from: UI/Rig, with: {fadeIn: false}}
- {name: Chosen}
- name: List
  from: UI/List
  with: {size: [8, 3]}
  edit:
    View/Content:
      children:
        - {repeat: 6, name: Row$i, from: UI/TextButton, at: [0, $(1 - i * 1.1)], with: {size: [7.6, 1], show: /Chosen}}
)");
    Step(2);
    Object& chosen = *Scene::Find("Chosen");
    chosen.SetActive(false);
    const Object& row = *Scene::Find("Row1");
    const float rowAt = row.transform().Position().y;
    const auto press = [&](float rise) {
        // Taken afresh for each press, since scrolling moves the row.
        const Vec2 start = MUI_Input::GetCamera()->WorldToScreen(row.transform().Position());
        InputQueue::MouseMove(start);
        InputQueue::MouseButton(eMouseButton::left, true);
        Step();
        for (int step = 1; step <= 12; ++step) {
            // The path is spread over 12 frames, as a hand would move: 6 a frame for a rise of 72,
            // a half for a rise of 6.
            InputQueue::MouseMove(start + Vec2(0, rise * static_cast<float>(step) / 12));
            Step();
        }
        InputQueue::MouseButton(eMouseButton::left, false);
        Step();
    };

    // The row follows the pointer, and is still under it when the button comes up.
    press(72);
    EXPECT_GT(row.transform().Position().y, rowAt + 0.2f);
    EXPECT_FALSE(chosen.IsActiveSelf());

    // A hand that trembles still chooses.
    Scene::FindFirst<MUI_ClippedScroll>()->ResetPosition();
    press(6);
    EXPECT_TRUE(chosen.IsActiveSelf());
}

TEST(ComboBox, GrowsUpwardAndStaysOpenForSeveralChoices) {
    auto& box = InGallery<MUI_ComboBox>("Upward");
    box.SetMultiSelection(true, false, "Any");
    for (const char* item : {"a", "b", "c"}) box.AddItem(item);
    box.Click();
    const Rect sheet = Scene::Find("Upward/Items/Background")->Get<Renderer>()->WorldBounds().Front();
    EXPECT_GT(sheet.min.y, box.transform().Position().y);
    for (const auto* row : box.object().GetAllInChildren<MUI_ComboBoxItem>())
        EXPECT_TRUE(sheet.Contains(row->transform().Position()));

    // A click on a chosen item takes it back: 0 and 2 are chosen, then 0 is dropped, and the list
    // is still open.
    for (int index : {0, 2, 0}) box.OnClickItem(index);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_FALSE(box.IsSelectedItem(0));
    EXPECT_TRUE(box.IsSelectedItem(2));
}

TEST(ComboBox, ALongListOpensWhollyOnTheScreenInAsManyColumnsAsItNeeds) {
    auto& box = InGallery<MUI_ComboBox>("First");
    for (int item = 0; item < 40; ++item) box.AddItem(fmt::format("plane {}", item));
    box.Click();
    const Rect view = MUI_Input::View();
    const Rect sheet = Scene::Find("First/Items/Background")->Get<Renderer>()->WorldBounds().Front();
    EXPECT_TRUE(view.Contains(sheet.min) && view.Contains(sheet.max));
    std::set<float> columns;
    for (const auto* row : box.object().GetAllInChildren<MUI_ComboBoxItem>()) {
        EXPECT_TRUE(sheet.Contains(row->transform().Position()));
        // Rounding to hundredths keeps tiny differences in x from counting as further columns.
        columns.insert(std::round(row->transform().Position().x * 100));
    }
    EXPECT_GT(columns.size(), 1u);
}

TEST(ComboBox, OpensOneListAtATimeAndShowsTheChoice) {
    auto& first = InGallery<MUI_ComboBox>("First");
    auto& second = InGallery<MUI_ComboBox>("Second");
    for (const char* item : {"a", "b", "c"}) second.AddItem(item);
    second.AddNotSelectableLabel("heading");
    first.Click();
    second.Click();
    EXPECT_FALSE(first.IsOpen());

    // The heading is a row as well, so three items give four rows. It comes last, and clicking it
    // leaves the list open.
    const auto rows = second.object().GetAllInChildren<MUI_ComboBoxItem>();
    ASSERT_EQ(rows.size(), 4u);
    rows[3]->object().Find("Tick")->Send("Click");
    EXPECT_TRUE(second.IsOpen());
    rows[2]->object().Find("Tick")->Send("Click");
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(InGallery<TextMesh>("Second/Selected").text, "c");

    second.ClearItems();
    // The list is empty now, so index 2 is out of range and must leave nothing selected, which
    // reads as -1.
    second.OnClickItem(2);
    EXPECT_EQ(second.GetSelectedIndex(), -1);
}

TEST(TextField, ShowsTheEndOfALongValueOnlyWhileItIsEdited) {
    auto& field = InGallery<MUI_InputText>("Mail");
    const std::string& shown = InGallery<TextMesh>("Mail/Text").text;
    field.SetText("first" + std::string(80, 'm') + "läst");
    EXPECT_TRUE(shown.starts_with("first"));
    field.SetKeyboardInputActive(true);
    EXPECT_TRUE(shown.ends_with("läst"));
    EXPECT_LT(shown.size(), 40u);

    Application::SetClipboard("ig");
    InputQueue::Key(eKey::Insert, true);
    Step();
    EXPECT_TRUE(shown.ends_with("lästig"));
}

TEST(TextField, TakesFromTheSystemsKeyboardOnlyWhatIsConfirmedAndCanBeDrawn) {
    struct Keyboard final : TouchKeyboard {
        void Open(const Options&) override { status = eStatus::visible; }
        void Close() override { status = eStatus::lostFocus; }
        eStatus Status() const override { return status; }
        std::string Text() const override { return text; }
        void SetText(const std::string& given) override { text = given; }

        eStatus status = eStatus::lostFocus;
        std::string text;
    } keyboard;
    TouchKeyboard::system = &keyboard;
    auto& field = InGallery<MUI_InputText>("Password");
    field.SetText("ace");

    using enum TouchKeyboard::eStatus;
    for (const auto& [ending, expected] : {std::pair{canceled, "ace"}, {lostFocus, "ace"}, {done, "aces"}}) {
        field.SetKeyboardInputActive(true);
        // Opening must hand the keyboard the field's value anew: if text from the two rounds given
        // up were still there, the last would yield more than aces. The emoji cannot be drawn and
        // is dropped.
        keyboard.text += "s\U0001F600";
        keyboard.status = ending;
        Step(2);
        EXPECT_EQ(field.GetText(), expected);
        EXPECT_FALSE(field.IsInEntry());
    }
    // The keyboard is a local object, so the pointer must not outlast the test.
    TouchKeyboard::system = nullptr;
}

TEST(Fade, HoldsBlackThenClearsAndSurvivesNoDuration) {
    Stage("- {from: UI/Rig}");
    // 14 frames are 0.23 s, still wholly black; a second later half is gone, and at 2.33 s the
    // fade is over.
    Step(14);
    EXPECT_EQ(Fade::GetVal(), 1);
    StepSeconds(1);
    EXPECT_NEAR(Fade::GetVal(), 0.5f, 0.02f);
    StepSeconds(1.1f);
    EXPECT_FALSE(Fade::IsFadingIn());

    // A duration of zero still has to give black at once, and three frames later it has cleared.
    Fade::Out(0);
    EXPECT_EQ(Fade::GetVal(), 1);
    Step(3);
    EXPECT_EQ(Fade::GetVal(), 0);
}

}  // namespace

}  // namespace dovrask
