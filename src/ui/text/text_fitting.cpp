/*
 * Keeps a text in shape by wrapping, shrinking or cutting it, or by undoing a parent's uneven
 * scale. The fitters share one cycle: when the text differs from the one last accepted,
 * Calculate() has the subclass fit it and then records the result, so that a fitter's own edit
 * does not set it off again. Fitters on one object also share its scale from before any shrinking,
 * and work from that.
 */
#include "ui/text/text_fitting.h"

#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/measure.h"
#include "ui/scroll/clipped_scroll.h"

namespace dovrask {

CharacterWidth WidthsOf(const TextMesh& text, float ownScale) {
    const FontPtr font = text.font ? text.font : Font::Find("Text");
    // Font and size are captured by value, so later changes to the text do not show here. Without
    // a font each width is 0, and WrapText() then leaves the text as it is.
    return [font, em = text.Em() * ownScale](char32_t c) { return font ? font->Advance(c) * em : 0; };
}

void TextFitter::Describe(TypeBuilder<TextFitter>& type) {
    type.Field("scaleOrg", &TextFitter::scaleOrg)
        .Method("Calculate", &TextFitter::Calculate)
        .Method("TextChanged", &TextFitter::Calculate)
        .Order(10);
}

void TextFitter::Validate(Findings& findings) const {
    findings.Require(object().Get<TextMesh>(), "there is no text to fit");
}

Vec3 TextFitter::AuthoredScale() {
    if (!scaleOrg) {
        // The first fitter to ask hands the scale to the others, which might otherwise take an
        // already shrunken scale for the authored one.
        for (TextFitter* fitter : object().GetAll<TextFitter>()) fitter->scaleOrg = transform().LocalScale();
    }
    return scaleOrg.value_or(transform().LocalScale());
}

void TextFitter::Calculate() {
    auto* text = object().Get<TextMesh>();
    if (!text || !IsEnabled()) return;
    Fit(*text);
    Accept(*text);
}

void TextFitter::Accept(const TextMesh& text) {
    fitted = text.text;
    NoteContentsChanged(object());
}

bool TextFitter::HasChanged() const {
    const auto* text = object().Get<TextMesh>();
    // Before the first fit nothing is recorded, which differs from any text, even an empty one.
    return text && text->text != fitted;
}

void TextFitter::LateUpdate() {
    if (HasChanged()) Calculate();
}

void MUI_setup_LineBreak::Describe(TypeBuilder<MUI_setup_LineBreak>& type) {
    using Self = MUI_setup_LineBreak;
    type.Extends<TextFitter>()
        .Field("wantedWidth", &Self::wantedWidth)
        .Field("removeLineBreaks", &Self::removeLineBreaks)
        .Field("removeSingleLineBreaks", &Self::removeSingleLineBreaks)
        .Field("leaveFirstNbreaks", &Self::leaveFirstNbreaks)
        .Field("justifyLines", &Self::justifyLines)
        .Method("BreakNow", &Self::BreakNow)
        .Method("SetWidth", &Self::SetWidth);
}

void MUI_setup_LineBreak::WhenEnabled() {
    if (!HasChanged()) return;
    std::string words = object().Get<TextMesh>()->text;
    Calculate();
    // Set after Calculate(), since Fit() clears it.
    unwrapped = std::move(words);
}

void MUI_setup_LineBreak::Fit(TextMesh& text) {
    // Starting from the unwrapped words keeps the breaks of an earlier width out of the new wrap.
    // If the text has changed since, they are stale and are dropped.
    if (unwrapped && !HasChanged()) text.text = *unwrapped;
    unwrapped.reset();
    text.text = Wrapped(text, text.text, wantedWidth);
}

std::string MUI_setup_LineBreak::Wrapped(const TextMesh& text, std::string_view words, float width) {
    // Chinese and Korean texts are broken by their translators, and a space would not mend such a break.
    const bool mayJoin = !MUI_data::lineBreakCH;
    const WrapOptions options{
        width,        removeLineBreaks && mayJoin, removeSingleLineBreaks && mayJoin, leaveFirstNbreaks,
        justifyLines, MUI_data::lineBreakCH};
    return WrapText(words, options, WidthsOf(text, AuthoredScale().x));
}

int MUI_setup_LineBreak::IndexOfNth(std::string_view text, char wanted, int nth, int startPosition) {
    size_t found = text.find(wanted, static_cast<size_t>(startPosition));
    while (found != text.npos && --nth > 0) found = text.find(wanted, found + 1);
    return found == text.npos ? -1 : static_cast<int>(found);
}

void MUI_setup_LineBreak::BreakLinesFromLine(int line, float width) {
    auto* text = object().Get<TextMesh>();
    // Adding 1 turns the -1 of a missing break into 0; otherwise head is the first character after
    // the break. In "a\nb c" the first break is at 1, so head is 2.
    const int head = text ? IndexOfNth(text->text, '\n', line) + 1 : 0;
    if (head == 0) return;
    text->text = text->text.substr(0, head) + Wrapped(*text, text->text.substr(head), width);
    unwrapped.reset();
    // Without this the next LateUpdate() would wrap the whole text again to wantedWidth.
    Accept(*text);
}

void MUI_setup_TextArea::Describe(TypeBuilder<MUI_setup_TextArea>& type) {
    type.Extends<TextFitter>().Field("W", &MUI_setup_TextArea::W).Field("H", &MUI_setup_TextArea::H).Order(11);
}

void MUI_setup_TextArea::Fit(TextMesh& text) {
    const Vec3 scale = AuthoredScale();
    const Vec3 size = text.LocalBounds().Size() * scale;
    // A text 1.8 wide in a W of 0.9 gives 0.5, and the smaller of the two factors serves both
    // axes. Working from the authored scale lets a shorter text grow back.
    const float factor = std::min(size.x > W ? W / size.x : 1, size.y > H ? H / size.y : 1);
    if (factor > 0) transform().SetLocalScale(scale * Vec3(factor, factor, 1));
}

void MUI_cut_TextArea::Describe(TypeBuilder<MUI_cut_TextArea>& type) {
    type.Extends<TextFitter>().Field("W", &MUI_cut_TextArea::W).Field("cutSuffix", &MUI_cut_TextArea::cutSuffix);
}

void MUI_cut_TextArea::Fit(TextMesh& text) {
    text.text = CutText(text.text, cutSuffix, W, WidthsOf(text, AuthoredScale().x));
}

void MUI_setup_TextScale::Describe(TypeBuilder<MUI_setup_TextScale>& type) {
    type.Method("Calculate", &MUI_setup_TextScale::Calculate);
}

void MUI_setup_TextScale::Calculate() {
    const Vec2 inherited = ParentScale(object());
    const float height = transform().LocalScale().y;
    // Under a parent scaled 2 by 1, a height of 1 gets a width of 0.5, so the letters come out
    // even.
    if (inherited.x != 0) transform().SetLocalScale({height * inherited.y / inherited.x, height, 1});
}

}  // namespace dovrask
