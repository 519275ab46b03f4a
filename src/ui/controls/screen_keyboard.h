#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class MUI_InputText;

/// The game's own keyboard, for gamepads and touch. It edits a copy of a field's text and writes it back on Enter.
/// Its keys are found by name: the lower-case letters, "@", " ", ".", "SHIFT", "SYMBOLS", "BACKSPACE" and "ENTER".
class MUI_ScreenKeyboard final : public Component {
public:
    static void Describe(TypeBuilder<MUI_ScreenKeyboard>& type);

    void Show(MUI_InputText* field, std::string label, Object* screenToHide);
    void OnKeyPressed(std::string_view key);
    void CloseKeyboard();
    void CancelKeyboard() { object().SetActive(false); }

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    std::string_view Layout() const;
    Object* FindKey(std::string_view name) const;
    void FillTextKeys() const;

    Ref<TextMesh> inputLabel;
    Ref<MUI_InputText> inputText;
    std::vector<Ref<Object>> hideShowWindows;
    Ref<MUI_InputText> fillInput;
    Ref<Object> hideScreen;
    bool shiftMode = false;
    int symMode = 0;  // the page of symbols, or 0 for the letters
};

/// Opens the game's keyboard for one field. As a child or a sibling of the field, the field finds it by itself.
class MUI_Show_ScreenKeyboard final : public Component {
public:
    static void Describe(TypeBuilder<MUI_Show_ScreenKeyboard>& type);

    void Click() const;

private:
    Ref<MUI_ScreenKeyboard> keyboard;
    Ref<MUI_InputText> inputField;
    std::string inputLabel;  // a text key
    Ref<Object> hideScreen;
};

}  // namespace dovrask
