/*
 * Gives a text a shadow, copies its colour into its material, pages a long text and fills the
 * numbered slots of a dialog window. The shadow is brought up to date in each late update, so it
 * needs no notice of a change. The pager wraps the whole text first, keeps the lines, and then
 * writes one page at a time into the same mesh, with lineToShow marking its place. Dialog slots
 * out of range are passed over.
 */
#include "ui/text/text_dressing.h"

#include "engine/core/strings.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {

void MUI_CreateTextShadow::Describe(TypeBuilder<MUI_CreateTextShadow>& type) {
    using Self = MUI_CreateTextShadow;
    // The order of 20 is above the fitters' 10 and 11, which shape the text that this copies.
    type.Field("shadowColor", &Self::shadowColor)
        .Field("shadowOffset", &Self::shadowOffset)
        .Field("shadow", &Self::shadow)
        .Method("TextChanged", &Self::TextChanged)
        .Order(20);
}

void MUI_CreateTextShadow::TextChanged() {
    const auto* text = object().Get<TextMesh>();
    if (!text) return;
    // An authored shadow is used as it stands; layer, offset and material are set only on one made
    // here.
    if (!shadow) {
        Object& made = Object::Create("Shadow", &object());
        made.SetLayer(object().Layer());
        made.transform().SetLocalPosition(shadowOffset);
        shadow = made.Add<TextMesh>();
        ShowMaterial(made, text->GetMaterial());
    }
    shadow->text = text->text;
    shadow->font = text->font;
    shadow->characterSize = text->characterSize;
    shadow->fontSize = text->fontSize;
    shadow->lineSpacing = text->lineSpacing;
    shadow->anchor = text->anchor;
    shadow->alignment = text->alignment;
    // Multiplying the alphas fades the shadow along with its text: 0.5 and 0.5 give 0.25.
    shadow->color = shadowColor.WithAlpha(shadowColor.a * text->color.a);
    shadow->SetEnabled(text->IsEnabled());
}

void MUI_setup_FontColor::WhenStarted() {
    if (auto* text = object().Get<TextMesh>()) text->OwnMaterial().SetColor("_Color", text->color);
}

void MUI_multipage_text::Describe(TypeBuilder<MUI_multipage_text>& type) {
    using Self = MUI_multipage_text;
    type.Field("maxLines", &Self::maxLines)
        .Field("activateOnStart", &Self::activateOnStart)
        .Field("resetOnOpen", &Self::resetOnOpen)
        .Field("closeOnEnd", &Self::closeOnEnd)
        .Field("translate", &Self::translate)
        .Field("buttonClose", &Self::buttonClose)
        .Field("buttonNext", &Self::buttonNext)
        .Field("buttonPrev", &Self::buttonPrev)
        .Field("text", &Self::text)
        .Method("PrepareText", &Self::PrepareText)
        .Method("Next", &Self::Next)
        .Method("Prev", &Self::Prev)
        .Method("CloseNow", &Self::CloseNow);
}

TextMesh* MUI_multipage_text::Text() const {
    return text ? text.Get() : object().Get<TextMesh>();
}

void MUI_multipage_text::WhenEnabled() {
    // Before PrepareText() has run there are no lines to go back to.
    if (resetOnOpen && !lines.empty()) ShowPageFrom(0);
}

void MUI_multipage_text::WhenStarted() {
    // Passes a copy, because PrepareText() overwrites the string that a view would point into.
    if (activateOnStart && Text()) PrepareText(std::string(Text()->text));
}

void MUI_multipage_text::PrepareText(std::string_view words) {
    TextMesh* mesh = Text();
    if (!mesh || maxLines < 1) return Log::ErrorOnce("{} has no text or no lines to page", object().Path());
    mesh->text = translate ? Trl::Get(words) : std::string(words);
    // The wrap has to happen now, since the split below relies on the line breaks it writes.
    mesh->object().Send("BreakNow");
    const auto wrapped = Split(mesh->text, '\n');
    lines.assign(wrapped.begin(), wrapped.end());
    ShowPageFrom(0);
}

void MUI_multipage_text::ShowPageFrom(int first) {
    // Not cut to the line count, because Prev() subtracts two pages from it. With 30 lines and 12
    // to a page, the last page starts at 24 and leaves 36 here, from which Prev() gets 36 - 24 =
    // 12.
    lineToShow = first + maxLines;
    const int end = std::min(lineToShow, LineCount());
    std::vector<std::string_view> page;
    for (int i = first; i < end; ++i) {
        const bool atEdge = i == first || i == end - 1;
        // Drops a blank line at the very top or bottom of the page, but keeps those in between.
        if (!atEdge || !Trim(lines[i]).empty()) page.push_back(lines[i]);
    }
    dovrask::SetText(Text(), fmt::to_string(fmt::join(page, "\n")));
    SetActive(buttonNext, lineToShow < LineCount());
    SetActive(buttonClose, lineToShow >= LineCount());
    SetActive(buttonPrev, first > 0);
}

void MUI_multipage_text::Next() {
    if (lineToShow < LineCount()) return ShowPageFrom(lineToShow);
    if (closeOnEnd) CloseNow();
}

void MUI_multipage_text::Prev() {
    ShowPageFrom(std::max(lineToShow - 2 * maxLines, 0));
}

void MUI_DialogWindow::Describe(TypeBuilder<MUI_DialogWindow>& type) {
    using Self = MUI_DialogWindow;
    type.Field("textMesh", &Self::textMesh)
        .Field("button", &Self::button)
        .Field("picture", &Self::picture)
        .Method("SetText0", &Self::SetTextAt<0>)
        .Method("SetText1", &Self::SetTextAt<1>)
        .Method("SetText2", &Self::SetTextAt<2>)
        .Method("SetText3", &Self::SetTextAt<3>)
        .Method("ShowButton", &Self::ShowButton)
        .Method("HideButton", &Self::HideButton)
        .Method("SetPictureMaterial", &Self::SetPictureMaterial);
}

void MUI_DialogWindow::SetText(int index, std::string words) const {
    // The qualified name reaches the free function, which the member of the same name hides.
    if (index >= 0 && index < std::ssize(textMesh)) dovrask::SetText(textMesh[index], std::move(words));
}

void MUI_DialogWindow::SetButtonShown(int index, bool shown) const {
    if (index >= 0 && index < std::ssize(button)) SetActive(button[index], shown);
}

void MUI_DialogWindow::SetPictureMaterial(const MaterialPtr& material) const {
    if (picture) ShowMaterial(*picture, material);
}

}  // namespace dovrask
