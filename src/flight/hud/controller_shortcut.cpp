/*
 * Shows an action's control either as text in the label or as a glyph in a child made on first
 * need. Update compares the present situation with the one last shown and rebuilds only on a
 * change. Visibility is decided in UpdateText and applied by Show, after which the dive mode's
 * component may have its say.
 */
#include "flight/hud/controller_shortcut.h"

#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/hud/flight_aids.h"
#include "flight/player/plane_steering.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/screen_layout.h"
#include "ui/text/set_text.h"

namespace dovrask {

void ControllerShortcut::Describe(TypeBuilder<ControllerShortcut>& type) {
    using Self = ControllerShortcut;
    type.Field("action", &Self::action)
        .Field("forSwitchedSide", &Self::forSwitchedSide)
        .Field("affectedByUiTransparency", &Self::affectedByUiTransparency)
        .Method("UpdateText", &Self::UpdateText);
}

ControllerShortcut::Situation ControllerShortcut::Situation::Now() {
    // The instance is tested before it is asked anything, so the order matters.
    const bool wanted = MUI_data::Get(eCheck::showControlsHelpers) && PlaneSteering::instance &&
                        PlaneSteering::instance->CanShowControlsHelpers() && ControllerInput::IsCreated();
    return {wanted, ControllerInput::HaveUIInputFromJoystick(), ControllerInput::IsControlsSetupOpen()};
}

void ControllerShortcut::Update() {
    // Bindings are not compared, but opening or closing the controls setup changes the situation,
    // so a new binding is picked up then.
    if (shownFor != Situation::Now()) UpdateText();
}

void ControllerShortcut::UpdateText() {
    auto* label = object().Get<TextMesh>();
    if (!label) return;
    shownFor = Situation::Now();
    const auto control = shownFor.wanted ? ControllerInput::GetActionControlText(action) : std::nullopt;
    const bool isGlyph = control && control->glyphFont;
    // Set before Show runs, since both Show and UpdateVisibleItem go by it.
    rendererEnabled = control && SwitchInterfaceSides::IsCheckSwitchSides() == forSwitchedSide;

    SetText(label, control && !isGlyph ? control->text : "");
    SetActive(glyph, isGlyph);
    if (isGlyph) ShowGlyph(*label, *control);
    object().Offer("ChangedContents");
    Show(*label);
    if (glyph) Show(*glyph);
}

void ControllerShortcut::ShowGlyph(const TextMesh& label, const ControlText& control) {
    if (!glyph) {
        const Object* made = Templates::Place("INPUT/GlyphText_Mission", {&object()});
        glyph = made ? made->Get<TextMesh>() : nullptr;
        if (!glyph) return;
        glyph->transform().SetScale(glyph->transform().LocalScale() * MUI_data::scale);
        // The template's own alpha is kept because the transparency is applied anew on each
        // update: 0.8 at a setting of 0.5 gives 0.4 every time, rather than 0.4 and then 0.2.
        glyphAlpha = glyph->color.a;
    }
    glyph->anchor = label.anchor;
    glyph->alignment = label.alignment;
    glyph->font = control.glyphFont;
    glyph->text = control.text;
    if (affectedByUiTransparency) glyph->color.a = glyphAlpha * MUI_data::GetFloat(eSlider::UItransparency);
}

void ControllerShortcut::Show(Renderer& renderer) const {
    renderer.SetEnabled(rendererEnabled);
    const auto* dive = object().GetInParents<VisibleInDiveMode>();
    if (dive && rendererEnabled) dive->UpdateVisibleItem(renderer);
}

void ControllerShortcut::UpdateVisibleItem(Component& item) const {
    // Only ever switches off, so it cannot undo another component's decision to hide the item.
    if (!rendererEnabled) item.SetEnabled(false);
}

}  // namespace dovrask
