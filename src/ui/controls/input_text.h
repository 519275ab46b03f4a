#pragma once

#include "engine/platform/input.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "ui/text/word_wrap.h"

namespace dovrask {

class MUI_ScreenKeyboard;

/// A one-line text field. It scrolls sideways to keep its cursor in sight, and only one field at a time takes input.
/// Its width is that of its text's `MUI_setup_TextArea`.
class MUI_InputText final : public Component {
public:
    static void Describe(TypeBuilder<MUI_InputText>& type);
    void Validate(Findings& findings) const override;

    std::string GetText() const;
    /// The cursor goes to the end unless it is given, in characters.
    void SetText(std::string_view text, std::optional<int> cursorPos = {});
    void UpdateText();

    void SetKeyboardInputActive(bool active);
    bool IsInEntry() const { return currentInputOwner == this; }

    void SetIsInputOfScreenKeyboard(MUI_ScreenKeyboard* keyboard);
    bool IsInputOfScreenKeyboard() const { return screenKeyboardOwner; }
    void SetAllowInputInScreenKeyboard() { allowInputInScreenKeyboard = true; }
    void AddScreenKeyboardInput(char character);

    bool passwordInput = false;

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void Update() override;
    void WhenDisabled() override { CloseKeyboard(); }

    void Down() { pressFrame = Time::Frame(); }
    void Click();
    void ControllerClick();
    bool OpenScreenKeyboard() const;
    void BeginEntry();
    void CloseKeyboard();
    void OpenTouchKeyboard();
    void FollowTouchKeyboard();
    void TellTouchKeyboard() const;
    std::u32string FilterUnsupportedCharacters(std::string_view text) const;

    int Length() const { return static_cast<int>(value.size()); }
    std::u32string Shown() const { return passwordInput ? std::u32string(value.size(), U'•') : value; }
    CharacterWidth Widths() const;
    void Type(std::string_view characters);
    void HandleKeys();
    bool Repeats(eKey key);
    MUI_InputText* FindNextInputText() const;
    void ScrollToCursor(std::u32string_view shown, const CharacterWidth& widthOf);

    static inline Ref<MUI_InputText> currentInputOwner;

    Ref<TextMesh> textMesh;
    Ref<TextMesh> emptyTextTip;
    Ref<Object> cursor;
    bool onlySoftwareKeyboard = false;
    bool emailInput = false;
    bool hideTouchScreenKbdInput = false;
    std::string touchScreenKbdPlaceholderText;  // a key
    bool allowInputInScreenKeyboard = false;
    Ref<MUI_ScreenKeyboard> screenKeyboardOwner;

    std::u32string value;
    std::optional<std::u32string> valueBeforeTouchKeyboard;  // while the system's keyboard is open
    int cursorAt = 0;
    int firstVisible = 0;
    float fieldWidth = 10;
    int pressFrame = 0;
    int entryFrame = 0;
    float showTime = 0;
    float lastEditTime = 0;
};

}  // namespace dovrask
