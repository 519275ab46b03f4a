#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "ui/text/word_wrap.h"

namespace dovrask {

/// The widths of a text's characters in the units of its parent, at the given scale of its own.
CharacterWidth WidthsOf(const TextMesh& text, float ownScale);

/// The base of the components that keep their object's text in shape. They act on "TextChanged", on being shown, and
/// by themselves before a changed text is drawn. Their sizes are in the units of the text's parent.
class TextFitter : public Component {
public:
    static void Describe(TypeBuilder<TextFitter>& type);
    void Validate(Findings& findings) const override;

    /// Acts now.
    void Calculate();

protected:
    virtual void Fit(TextMesh& text) = 0;
    /// The object's local scale before any fitter had shrunk it.
    Vec3 AuthoredScale();
    /// Takes the present text as being in shape.
    void Accept(const TextMesh& text);
    bool HasChanged() const;

    void WhenEnabled() override { LateUpdate(); }

private:
    void LateUpdate() override;

    std::optional<Vec3> scaleOrg;
    std::optional<std::string> fitted;
};

/// Wraps its text to a width, by writing line breaks into it.
class MUI_setup_LineBreak final : public TextFitter {
public:
    static void Describe(TypeBuilder<MUI_setup_LineBreak>& type);

    void BreakNow() { Calculate(); }
    /// Holds from the next wrap on.
    void SetWidth(float width) { wantedWidth = width; }
    /// Wraps what follows the given line break, counted from 1, to another width.
    void BreakLinesFromLine(int line, float width);
    /// -1 if there are fewer.
    static int IndexOfNth(std::string_view text, char wanted, int nth, int startPosition = 0);

    float wantedWidth = 5;

private:
    void WhenEnabled() override;
    void Fit(TextMesh& text) override;
    std::string Wrapped(const TextMesh& text, std::string_view words, float width);

    bool removeLineBreaks = false;
    bool removeSingleLineBreaks = false;
    int leaveFirstNbreaks = 0;
    bool justifyLines = false;
    /// The text as it was before being shown wrapped it, since its owner may yet set another width.
    std::optional<std::string> unwrapped;
};

/// Shrinks its text, never enlarging it, until it fits a box.
class MUI_setup_TextArea final : public TextFitter {
public:
    static void Describe(TypeBuilder<MUI_setup_TextArea>& type);

    float W = 0.9f;
    float H = 1;

private:
    void Fit(TextMesh& text) override;
};

/// Cuts a one-line text short.
class MUI_cut_TextArea final : public TextFitter {
public:
    static void Describe(TypeBuilder<MUI_cut_TextArea>& type);

    float W = 0.9f;

private:
    void Fit(TextMesh& text) override;

    std::string cutSuffix = "...";
};

/// Keeps the letters undistorted under a parent that is scaled unevenly.
class MUI_setup_TextScale final : public Component {
public:
    static void Describe(TypeBuilder<MUI_setup_TextScale>& type);

    void Calculate();

private:
    void WhenCreated() override { Calculate(); }
};

}  // namespace dovrask
