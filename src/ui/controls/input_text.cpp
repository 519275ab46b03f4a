/*
 * Edits a line of text in whichever field owns the entry. BeginEntry takes the ownership from the
 * previous field, and CloseKeyboard gives it up. Characters come from the hardware keyboard
 * through Update, from a screen keyboard through AddScreenKeyboardInput, or from the system's
 * touch keyboard, whose text FollowTouchKeyboard copies. These paths change value and cursorAt and
 * then rely on UpdateText to clamp the cursor, scroll and redraw.
 */
#include "ui/controls/input_text.h"

#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/touch_keyboard.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "ui/controls/screen_keyboard.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"
#include "ui/text/text_fitting.h"

namespace dovrask {
namespace {

constexpr float kBlinkOnTime = 0.8f;
constexpr float kBlinkOffTime = 0.6f;
constexpr float kKeyRepeatTime = 0.15f;
/// The key that opens a console must not be typed into it.
constexpr float kBackquoteDelay = 0.2f;

// Looks at direct children only and takes the first match. A null parent is allowed, so a field at
// the root can be searched from too.
MUI_Show_ScreenKeyboard* OpenerAmong(const Object* parent) {
    if (!parent) return nullptr;
    for (const Object* child : parent->Children()) {
        if (auto* opener = child->Get<MUI_Show_ScreenKeyboard>()) return opener;
    }
    return nullptr;
}

}  // namespace

void MUI_InputText::Describe(TypeBuilder<MUI_InputText>& type) {
    using Self = MUI_InputText;
    type.Field("textMesh", &Self::textMesh)
        .Field("emptyTextTip", &Self::emptyTextTip)
        .Field("cursor", &Self::cursor)
        .Field("onlySoftwareKeyboard", &Self::onlySoftwareKeyboard)
        .Field("emailInput", &Self::emailInput)
        .Field("hideTouchScreenKbdInput", &Self::hideTouchScreenKbdInput)
        .Field("touchScreenKbdPlaceholderText", &Self::touchScreenKbdPlaceholderText)
        .Field("passwordInput", &Self::passwordInput)
        .Field("allowInputInScreenKeyboard", &Self::allowInputInScreenKeyboard)
        .Method("Down", &Self::Down)
        .Method("Click", &Self::Click)
        .Method("ControllerClick", &Self::ControllerClick);
}

void MUI_InputText::Validate(Findings& findings) const {
    findings.Require(textMesh && textMesh->object().Get<MUI_setup_TextArea>(),
                     "MUI_setup_TextArea required for text size");
    findings.Require(!textMesh || textMesh->alignment == eAlignment::left,
                     "textMesh - Alignment - only Left is supported");
}

void MUI_InputText::WhenCreated() {
    auto* area = textMesh ? textMesh->object().Get<MUI_setup_TextArea>() : nullptr;
    if (!area) return Log::Error("MUI_setup_TextArea required for text size");
    // The text area only lends its width. It is switched off because UpdateText cuts the text
    // itself.
    area->SetEnabled(false);
    fieldWidth = area->W;
}

void MUI_InputText::WhenEnabled() {
    // Starts the delay during which Type ignores a backquote.
    showTime = Time::UnscaledNow();
    UpdateText();
}

std::string MUI_InputText::GetText() const {
    return ToUtf8(value);
}

void MUI_InputText::SetText(std::string_view text, std::optional<int> cursorPos) {
    value = ToCharacters(text);
    // The position counts characters, not bytes. One that is out of range is clamped by
    // UpdateText.
    cursorAt = cursorPos.value_or(Length());
    UpdateText();
}

CharacterWidth MUI_InputText::Widths() const {
    return WidthsOf(*textMesh, textMesh->transform().LocalScale().x);
}

void MUI_InputText::UpdateText() {
    // Comes before the early return, so the cursor is valid even when nothing can be drawn.
    // HandleKeys depends on this when it steps past either end.
    cursorAt = std::clamp(cursorAt, 0, Length());
    if (!textMesh || !IsLive()) return;
    const std::u32string shown = Shown();
    const CharacterWidth widthOf = Widths();
    // Must run before the text is cut: it keeps firstVisible at or before the cursor, and so the
    // substr calls below within range.
    ScrollToCursor(shown, widthOf);

    const std::u32string_view visible = std::u32string_view(shown).substr(firstVisible);
    textMesh->text = CutText(ToUtf8(visible), "", fieldWidth, widthOf);
    SetActive(emptyTextTip, value.empty());
    SetActive(cursor, IsInEntry());
    const Vec2 start = textMesh->transform().LocalPosition();
    if (cursor)
        SetLocalXY(cursor->transform(),
                   start + Vec2(TextWidth(visible.substr(0, cursorAt - firstVisible), widthOf), 0));
}

void MUI_InputText::ScrollToCursor(std::u32string_view shown, const CharacterWidth& widthOf) {
    if (!IsInEntry()) {
        firstVisible = 0;
        return;
    }
    const auto widthToCursor = [&] { return TextWidth(shown.substr(firstVisible, cursorAt - firstVisible), widthOf); };
    // A cursor at or before the left edge is shown with about half a field of text before it;
    // otherwise the view moves right just far enough. With a width of 10 and characters 1 wide, a
    // cursor at 20 makes 10 the first visible character. Going back to 10 then makes it 5.
    if (firstVisible >= cursorAt) {
        firstVisible = cursorAt;
        while (firstVisible > 0 && widthToCursor() < fieldWidth / 2) --firstVisible;
    }
    while (firstVisible < cursorAt && widthToCursor() > fieldWidth) ++firstVisible;
}

void MUI_InputText::SetKeyboardInputActive(bool active) {
    if (!active) return CloseKeyboard();
    // A click during entry would move the cursor to the last hit point, so it is sent only to
    // begin.
    if (!IsInEntry()) Click();
}

void MUI_InputText::SetIsInputOfScreenKeyboard(MUI_ScreenKeyboard* keyboard) {
    screenKeyboardOwner = keyboard;
}

void MUI_InputText::AddScreenKeyboardInput(char character) {
    // Passing through Type gives backspace and line breaks from the screen keyboard their special
    // handling.
    Type({&character, 1});
}

void MUI_InputText::Click() {
    Down();
    if (!textMesh) return;
    if (!IsInEntry()) {
        // Where the system has a touch keyboard, ours is used only on request; elsewhere it stands
        // in for a missing hardware keyboard. If no opener is found, entry begins in the field
        // itself.
        const bool needsOurKeyboard = TouchKeyboard::system ? onlySoftwareKeyboard : !Platform::keyboardAvailable();
        if (!needsOurKeyboard || !OpenScreenKeyboard()) BeginEntry();
        return;
    }
    const std::u32string shown = Shown();
    const CharacterWidth widthOf = Widths();
    // The cursor passes each character whose middle lies before the hit. With characters 1 wide
    // and a hit at 2.6, the rest falls to 1.6, 0.6 and -0.4, so it stops after three.
    float ahead = InParentUnits(textMesh->object(), MUI_Input::hitPointMUI - textMesh->transform().Position()).x;
    for (cursorAt = firstVisible; cursorAt < Length() && widthOf(shown[cursorAt]) / 2 < ahead; ++cursorAt)
        ahead -= widthOf(shown[cursorAt]);
    TellTouchKeyboard();
    UpdateText();
}

void MUI_InputText::ControllerClick() {
    Down();
    if (!onlySoftwareKeyboard || !OpenScreenKeyboard()) BeginEntry();
}

bool MUI_InputText::OpenScreenKeyboard() const {
    // A field that already belongs to a screen keyboard must not open another.
    if (screenKeyboardOwner) return false;
    const MUI_Show_ScreenKeyboard* opener = OpenerAmong(&object());
    if (!opener) opener = OpenerAmong(object().Parent());
    if (opener) opener->Click();
    return opener;
}

void MUI_InputText::BeginEntry() {
    // Closing comes first because CloseKeyboard acts only for the present owner. It also lets a
    // field that is already in entry start afresh.
    if (currentInputOwner) currentInputOwner->CloseKeyboard();
    currentInputOwner = this;
    entryFrame = Time::Frame();
    lastEditTime = Time::UnscaledNow();
    cursorAt = Length();
    UpdateText();
    if (TouchKeyboard::system && (!screenKeyboardOwner || allowInputInScreenKeyboard)) OpenTouchKeyboard();
}

void MUI_InputText::OpenTouchKeyboard() {
    const std::string& key = touchScreenKbdPlaceholderText;
    TouchKeyboard::system->Open({key.empty() ? "" : Trl::Get(key), emailInput, passwordInput, hideTouchScreenKbdInput});
    // This copy serves for cancelling and also marks the touch keyboard as open. TellTouchKeyboard
    // does nothing until it is set.
    valueBeforeTouchKeyboard = value;
    TellTouchKeyboard();
}

// Without a line of its own the keyboard has no cursor either, so it is given only what lies before ours.
void MUI_InputText::TellTouchKeyboard() const {
    if (valueBeforeTouchKeyboard)
        TouchKeyboard::system->SetText(ToUtf8(hideTouchScreenKbdInput ? value.substr(0, cursorAt) : value));
}

void MUI_InputText::FollowTouchKeyboard() {
    using enum TouchKeyboard::eStatus;
    const auto status = TouchKeyboard::system->Status();
    const std::u32string typed = FilterUnsupportedCharacters(TouchKeyboard::system->Text());
    if (status == canceled) {
        // Cancelling brings back the text from before the keyboard opened.
        value = valueBeforeTouchKeyboard.value_or(value);
    } else if (hideTouchScreenKbdInput) {
        // The keyboard knows only the part before the cursor, so only that is replaced. With
        // "hello" and the cursor at 3 it was given "hel"; if it now holds "help", the value
        // becomes "helplo" and the cursor 4.
        value.replace(0, cursorAt, typed);
        cursorAt = static_cast<int>(typed.size());
    } else if (status == done) {
        // A keyboard with its own line shows the typing itself, so the field takes the text over
        // only when it is done.
        value = typed;
    }
    status == visible ? UpdateText() : CloseKeyboard();
    if (status == done && !hideTouchScreenKbdInput && screenKeyboardOwner) screenKeyboardOwner->CloseKeyboard();
}

std::u32string MUI_InputText::FilterUnsupportedCharacters(std::string_view text) const {
    const FontPtr font = textMesh->font ? textMesh->font : Font::Find("Text");
    std::u32string characters = ToCharacters(text);
    // Drops characters beyond 0xFFFF and those for which the font has no glyph.
    std::erase_if(characters, [&](char32_t c) { return c > 0xFFFF || !font->HasGlyph(c); });
    return characters;
}

void MUI_InputText::CloseKeyboard() {
    // A field that is not in entry must not end the entry of another.
    if (!IsInEntry()) return;
    // Closes the system keyboard only if this entry opened it, and clears the mark in the same
    // step.
    if (std::exchange(valueBeforeTouchKeyboard, std::nullopt)) TouchKeyboard::system->Close();
    currentInputOwner = nullptr;
    cursorAt = Length();
    UpdateText();
}

void MUI_InputText::Update() {
    // The Tab that brought the entry here must not pass it on.
    if (!IsInEntry() || entryFrame == Time::Frame()) return;
    // A press ends the entry unless this field was pressed in the same frame. Fields of a screen
    // keyboard are exempt, since its keys are pressed during entry.
    if (!screenKeyboardOwner && MUI_Input::WasNowClickDown() && pressFrame != Time::Frame()) return CloseKeyboard();

    // The phase counts from the last edit, so the cursor stays lit just after typing. It is hidden
    // 1.0 seconds later and shown again at 2.0, as 2.0 mod 1.4 is 0.6.
    SetActive(cursor, std::fmod(Time::UnscaledNow() - lastEditTime, kBlinkOnTime + kBlinkOffTime) < kBlinkOnTime);
    // The touch keyboard delivers the whole text, so characters and keys are not read as well.
    if (valueBeforeTouchKeyboard) return FollowTouchKeyboard();
    if (!screenKeyboardOwner || allowInputInScreenKeyboard) Type(Input::TypedText());
    if (Input::Keys().Pressed(eKey::Insert)) Type(Application::Clipboard());
    // A line break in the typed or pasted text may have ended the entry.
    if (IsInEntry()) HandleKeys();
}

void MUI_InputText::Type(std::string_view characters) {
    for (const char32_t c : ToCharacters(characters)) {
        if (c == '\n' || c == '\r') {
            // Ends the entry and drops the characters that follow. With a screen keyboard, the
            // break is merely skipped.
            if (!screenKeyboardOwner) return CloseKeyboard();
        } else if (c == '\b') {
            if (cursorAt > 0) value.erase(--cursorAt, 1);
        } else if (c != '`' || Time::UnscaledNow() - showTime > kBackquoteDelay) {
            value.insert(cursorAt++, 1, c);
        }
        lastEditTime = Time::UnscaledNow();
        UpdateText();
    }
}

// Each step renews lastEditTime, so a held key acts again after 0.15 seconds, the first time as
// well as later.
bool MUI_InputText::Repeats(eKey key) {
    return Input::Keys().Pressed(key) ||
           (Input::Keys().Held(key) && Time::UnscaledNow() - lastEditTime > kKeyRepeatTime);
}

void MUI_InputText::HandleKeys() {
    const auto& keys = Input::Keys();
    if (Repeats(eKey::Left)) {
        --cursorAt;
    } else if (Repeats(eKey::Right)) {
        ++cursorAt;
    } else if (keys.Pressed(eKey::Up) || keys.Pressed(eKey::Home)) {
        cursorAt = 0;
    } else if (keys.Pressed(eKey::Down) || keys.Pressed(eKey::End)) {
        cursorAt = Length();
    } else if (keys.Pressed(eKey::Delete)) {
        // At the end of the text this erases nothing.
        value.erase(cursorAt, 1);
    } else if (keys.Pressed(eKey::Return) && screenKeyboardOwner) {
        return screenKeyboardOwner->CloseKeyboard();
    } else if (MUI_InputText* next = keys.Pressed(eKey::Tab) ? FindNextInputText() : nullptr) {
        // BeginEntry of the next field closes this one, so no redraw is needed here.
        return next->BeginEntry();
    } else {
        return;
    }
    lastEditTime = Time::UnscaledNow();
    UpdateText();
}

MUI_InputText* MUI_InputText::FindNextInputText() const {
    // Each field is expected under a parent of its own, so the form is two levels up.
    const Object* form = object().Parent() ? object().Parent()->Parent() : nullptr;
    if (!form) return nullptr;
    const auto fields = form->GetAllInChildren<MUI_InputText>();
    const auto own = std::ranges::find(fields, this) - fields.begin();
    // Goes round from the last field to the first: in a form of three, index 2 leads to 3 % 3 = 0.
    // A lone field has no next one.
    return fields.size() < 2 ? nullptr : fields[(own + 1) % std::ssize(fields)];
}

}  // namespace dovrask
