#pragma once

#include "input/controller_input.h"

namespace dovrask {

/// A label of the flight interface that shows the key or the gamepad's button for an action.
class ControllerShortcut final : public Component {
public:
    static void Describe(TypeBuilder<ControllerShortcut>& type);

    eAction Action() const { return action; }
    void UpdateText();
    /// Switches a renderer or a collider off again if the label is meant to be hidden.
    void UpdateVisibleItem(Component& item) const;

private:
    /// All that the label's look depends on, short of the bindings.
    struct Situation {
        bool wanted = false;
        bool gamepad = false;
        bool remapping = false;

        static Situation Now();
        bool operator==(const Situation&) const = default;
    };

    void WhenEnabled() override { UpdateText(); }
    void Update() override;
    void ShowGlyph(const TextMesh& label, const ControlText& control);
    void Show(Renderer& renderer) const;

    eAction action = eAction::none;
    bool forSwitchedSide = false;
    bool affectedByUiTransparency = false;
    Ref<TextMesh> glyph;
    float glyphAlpha = 1;
    bool rendererEnabled = false;
    Situation shownFor;
};

}  // namespace dovrask
