/*
 * Drives a keyboard whose keys are objects found by name. `MUI_Show_ScreenKeyboard::Click` hands a
 * field to `Show`, which copies the text into `inputText`; key presses edit that copy, and ENTER
 * writes it back before the keyboard's object is switched off. `CancelKeyboard` skips the write,
 * so the field keeps its old text.
 */
#include "ui/controls/screen_keyboard.h"

#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/controls/input_text.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// The four pages run in parallel: one index is one key on each, so their lengths and order must
// match. Index 10 is the key "a", which types "a", "A", "_" or "$".
constexpr std::string_view kBaseKeys = "qwertyuiopasdfghjklzxcvbnm@ .";
constexpr std::string_view kShiftKeys = "QWERTYUIOPASDFGHJKLZXCVBNM@ .";
constexpr std::string_view kSym1Keys = "1234567890_&%=+-*()!?'\":;,@ .";
// The run of spaces marks keys that have no symbol here. `OnKeyPressed` ignores them, but not the
// real space key at index 27.
constexpr std::string_view kSym2Keys = "#/\\[]{}<>|$~^`            @ .";

void WriteOn(const Object* key, std::string_view label) {
    if (key) SetText(key->GetInChildren<TextMesh>(eSearch::includeInactive), std::string(label));
}

}  // namespace

void MUI_ScreenKeyboard::Describe(TypeBuilder<MUI_ScreenKeyboard>& type) {
    using Self = MUI_ScreenKeyboard;
    type.Field("inputLabel", &Self::inputLabel)
        .Field("inputText", &Self::inputText)
        .Field("hideShowWindows", &Self::hideShowWindows)
        .Method("OnKeyPressed", &Self::OnKeyPressed)
        .Method("CloseKeyboard", &Self::CloseKeyboard)
        .Method("CancelKeyboard", &Self::CancelKeyboard);
}

void MUI_ScreenKeyboard::WhenEnabled() {
    SetActive(hideShowWindows, false);
    shiftMode = false;
    symMode = 0;
    FillTextKeys();
}

// Runs for Enter and cancel alike, so both bring back what was hidden.
void MUI_ScreenKeyboard::WhenDisabled() {
    SetActive(hideScreen, true);
    SetActive(hideShowWindows, true);
}

// `field` may be null: the text then starts empty and Enter has nowhere to write it.
void MUI_ScreenKeyboard::Show(MUI_InputText* field, std::string label, Object* screenToHide) {
    if (!inputText) return Log::ErrorOnce("inputText missing");
    object().SetActive(true);
    fillInput = field;
    hideScreen = screenToHide;
    inputText->SetIsInputOfScreenKeyboard(this);
    inputText->passwordInput = field && field->passwordInput;
    inputText->SetText(field ? field->GetText() : "");
    inputText->SetKeyboardInputActive(true);
    SetText(inputLabel, std::move(label));
    SetActive(hideScreen, false);
}

void MUI_ScreenKeyboard::CloseKeyboard() {
    if (fillInput && inputText) {
        std::string text = inputText->GetText();
        // Strips line breaks at both ends: "\nab\r\n" becomes "ab". If there is nothing else,
        // `npos + 1` wraps to 0 and the whole text goes.
        text.erase(text.find_last_not_of("\r\n") + 1).erase(0, text.find_first_not_of("\r\n"));
        fillInput->SetText(text);
    }
    CancelKeyboard();
}

std::string_view MUI_ScreenKeyboard::Layout() const {
    // Symbols win over shift but leave `shiftMode` alone, so the letters come back in the case
    // they had.
    if (symMode != 0) return symMode == 1 ? kSym1Keys : kSym2Keys;
    return shiftMode ? kShiftKeys : kBaseKeys;
}

Object* MUI_ScreenKeyboard::FindKey(std::string_view name) const {
    Object* found = nullptr;
    // The visit goes on after a match; `!found` keeps the first one.
    object().Visit([&](Object& key) { found = !found && key.Name() == name ? &key : found; }, eSearch::includeInactive);
    if (!found) Log::ErrorOnce("Can't find key button for key {}", name);
    return found;
}

void MUI_ScreenKeyboard::FillTextKeys() const {
    for (size_t slot = 0; slot < kBaseKeys.size(); ++slot)
        WriteOn(FindKey(kBaseKeys.substr(slot, 1)), Layout().substr(slot, 1));
    // This label and SHIFT's on the symbol pages name the page that a press leads to.
    WriteOn(FindKey("SYMBOLS"), symMode == 0 ? "#12" : "aB");
    const Object* shift = FindKey("SHIFT");
    WriteOn(shift, std::array{"", "#/", "12"}[symMode]);
    if (shift) SetActive(shift->Find("Icon"), symMode == 0);
}

void MUI_ScreenKeyboard::OnKeyPressed(std::string_view key) {
    if (!inputText) return;
    if (key == "ENTER") return CloseKeyboard();
    if (key == "BACKSPACE") return inputText->AddScreenKeyboardInput('\b');

    if (key == "SYMBOLS") {
        symMode = symMode == 0 ? 1 : 0;
    } else if (key == "SHIFT" && symMode == 0) {
        shiftMode = !shiftMode;
    } else if (key == "SHIFT") {
        // On the symbol pages SHIFT swaps pages 1 and 2.
        symMode = symMode == 1 ? 2 : 1;
    } else if (const size_t slot = key.empty() ? key.npos : kBaseKeys.find(key.front()); slot == key.npos) {
        Log::Error("Unknown key");
    } else if (Layout()[slot] != ' ' || kBaseKeys[slot] == ' ') {
        inputText->AddScreenKeyboardInput(Layout()[slot]);
    }
    FillTextKeys();
}

void MUI_Show_ScreenKeyboard::Describe(TypeBuilder<MUI_Show_ScreenKeyboard>& type) {
    using Self = MUI_Show_ScreenKeyboard;
    type.Field("keyboard", &Self::keyboard)
        .Field("inputField", &Self::inputField)
        .Field("inputLabel", &Self::inputLabel)
        .Field("hideScreen", &Self::hideScreen)
        .Method("Click", &Self::Click);
}

void MUI_Show_ScreenKeyboard::Click() const {
    if (!keyboard) return;
    // The field gives up input before the keyboard's own field claims it.
    if (inputField) inputField->SetKeyboardInputActive(false);
    keyboard->Show(inputField, inputLabel.empty() ? "" : Trl::Get(inputLabel), hideScreen);
}

}  // namespace dovrask
