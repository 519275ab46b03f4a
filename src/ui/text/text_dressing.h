#pragma once

#include "engine/core/color.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Keeps a dark copy of its text just behind it, which follows the text's words, look and opacity.
class MUI_CreateTextShadow final : public Component {
public:
    static void Describe(TypeBuilder<MUI_CreateTextShadow>& type);

    void TextChanged();

private:
    void WhenEnabled() override { TextChanged(); }
    void LateUpdate() override { TextChanged(); }

    Color shadowColor = kBlack;
    Vec3 shadowOffset{0.03f, -0.03f, 0.1f};
    Ref<TextMesh> shadow;
};

/// Copies its text's colour into the material, for a shader that does not read the vertices' colours.
class MUI_setup_FontColor final : public Component {
    void WhenStarted() override;
};

/// Shows a long wrapped text one page at a time.
class MUI_multipage_text final : public Component {
public:
    static void Describe(TypeBuilder<MUI_multipage_text>& type);

    void PrepareText(std::string_view words);
    void Next();
    void Prev();
    void CloseNow() { object().SetActive(false); }

private:
    void WhenEnabled() override;
    void WhenStarted() override;

    TextMesh* Text() const;
    int LineCount() const { return static_cast<int>(lines.size()); }
    void ShowPageFrom(int first);

    int maxLines = 12;
    bool activateOnStart = false;
    bool resetOnOpen = false;
    bool closeOnEnd = false;
    bool translate = false;
    Ref<Object> buttonClose;
    Ref<Object> buttonNext;
    Ref<Object> buttonPrev;
    Ref<TextMesh> text;
    std::vector<std::string> lines;
    int lineToShow = 0;  // the first of the next page
};

/// A window whose texts, buttons and picture are set by number.
class MUI_DialogWindow final : public Component {
public:
    static void Describe(TypeBuilder<MUI_DialogWindow>& type);

    void SetText(int index, std::string words) const;
    void ShowButton(int index) const { SetButtonShown(index, true); }
    void HideButton(int index) const { SetButtonShown(index, false); }
    void SetPictureMaterial(const MaterialPtr& material) const;

private:
    template <int index>
    void SetTextAt(const std::string& words) const {
        SetText(index, words);
    }
    void SetButtonShown(int index, bool shown) const;

    std::vector<Ref<TextMesh>> textMesh;
    std::vector<Ref<Object>> button;
    Ref<Object> picture;
};

}  // namespace dovrask
