/*
 * Checks how text is wrapped, cut and paged, and how labels refit when their text or width
 * changes. The wrapping tests call plain functions with OneEach as the measure. The others stage a
 * label and read its TextMesh without a frame passing in between.
 */
#include "engine/core/strings.h"
#include "engine/text/text_mesh.h"
#include "support/game_test.h"
#include "ui/text/set_text.h"
#include "ui/text/text_dressing.h"
#include "ui/text/text_fitting.h"

namespace dovrask {
namespace {

// Every character is one wide, so the widths below are counts of characters, not bytes.
float OneEach(char32_t) {
    return 1;
}

// A line has to stay below the width: at width 4 three ideographs fit, not four. A justified line
// fills it instead: "a b c" is 5 wide, and the 3 spaces missing to 8 go 2 and 1 to the gaps. Width
// 0 means no wrapping.
TEST(WordWrap, BreaksWhereALineWouldReachTheWidth) {
    const struct {
        std::string_view text;
        WrapOptions options;
        std::string_view wrapped;
    } cases[] = {
        {"one two three", {9}, "one two\nthree"},
        {"unbreakable", {4}, "unbreakable"},
        {"a\nb", {9, true}, "a\nb"},
        {"one\ntwo\n\nthree", {.width = 9, .removeSingleLineBreaks = true}, "one two\n\nthree"},
        {"a\nb\ncc dddddd", {.width = 9, .removeLineBreaks = true, .leaveFirstNbreaks = 1}, "a\nb cc\ndddddd"},
        {"a b c dddddd", {.width = 8, .justifyLines = true}, "a   b  c\ndddddd"},
        {"一二三四五六", {.width = 4, .breakBetweenIdeographs = true}, "一二三\n四五六"},
        {"äöü äöü äöü", {8}, "äöü äöü\näöü"},
        {"one two", {0}, "one two"},
        // A no-break space holds a name to the words before it.
        {"one two\u00a0three", {9}, "one\ntwo\u00a0three"},
        {"one two \n\nthree", {6}, "one\ntwo \n\nthree"},
        // A space that ends a paragraph is no line of its own.
        {"one two three \n\nfour", {9}, "one two\nthree \n\nfour"},
    };
    for (const auto& [text, options, wrapped] : cases) EXPECT_EQ(WrapText(text, options, OneEach), wrapped);
}

TEST(WordWrap, CutsByCharacter) {
    // The dots count: 10 less 3 leaves 7 characters. A text of just the width stays whole, and a
    // width too small for the dots still gives them.
    EXPECT_EQ(CutText("Überschall!", "...", 10, OneEach), "Übersch...");
    EXPECT_EQ(CutText("short", "...", 5, OneEach), "short");
    EXPECT_EQ(CutText("short", "...", 1, OneEach), "...");
}

TEST(Label, RefitsATextThatChangedWhileItWasHidden) {
    Object& label = Stage("- {from: UI/Label, with: {text: x, wrap: 3, width: 3, height: 1, shadow: true}}");
    auto* text = label.Get<TextMesh>();
    label.SetActive(false);
    SetText(text, "a text that is much too long for one line of this label");
    label.SetActive(true);
    EXPECT_TRUE(Contains(text->text, "\n"));
    EXPECT_NEAR(text->WorldBounds().Size().y, 1, 0.001f);
    ASSERT_EQ(label.Children().size(), 1u);
    EXPECT_EQ(label.Children()[0]->Get<TextMesh>()->text, text->text);

    SetText(text, "x");
    EXPECT_THAT(label.transform().LocalScale(), IsNear(Vec3(1)));
}

TEST(Label, TakesAWidthThatIsSetRightAfterItIsShown) {
    Object& label = Stage("- {from: UI/Label, with: {text: one two three four, wrap: 1}}");
    // No frame passes between showing and setting, so BreakNow has to use 100, not the 1 it was
    // staged with.
    label.Send("SetWidth", 100);
    label.Send("BreakNow");
    EXPECT_EQ(label.Get<TextMesh>()->text, "one two three four");
}

TEST(PagedText, TurnsBothWaysAndDropsBlankEdges) {
    Object& page = Stage("- {from: UI/Label, with: {wrap: 50}, MUI_multipage_text: {maxLines: 2, closeOnEnd: true}}");
    auto* pages = page.Get<MUI_multipage_text>();
    const std::string& shown = page.Get<TextMesh>()->text;
    // Two lines a page give a and b, then c with a blank line, then e. The blank is dropped from
    // the shown page, and a Next past the last page closes the object.
    pages->PrepareText("a\nb\nc\n\ne");
    EXPECT_EQ(shown, "a\nb");
    pages->Next();
    pages->Next();
    EXPECT_EQ(shown, "e");
    pages->Prev();
    EXPECT_EQ(shown, "c");
    pages->Next();
    pages->Next();
    EXPECT_FALSE(page.IsActive());
}

}  // namespace

}  // namespace dovrask
