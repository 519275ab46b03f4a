/*
 * Turns an author's marks into what the running window needs, here a shadow for a button's label,
 * and binds the grid's fields by name.
 */
#include "ui/layout/authoring.h"

#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "ui/text/text_dressing.h"

namespace dovrask {

void MUI_TextButtonTemplate::WhenStarted() {
    Remove();
    for (Object* child : object().Children()) {
        if (!child->Get<TextMesh>()) continue;
        // The first child with a text decides, and a shadow it already has is kept, so no second
        // one is added.
        if (!child->Get<MUI_CreateTextShadow>()) child->Add<MUI_CreateTextShadow>();
        return;
    }
    // A button without children passes silently.
    if (!object().Children().empty()) Log::Error("TextMesh child not found - {}", object().Path());
}

void MUI_TextButtonTemplateSliced::Describe(TypeBuilder<MUI_TextButtonTemplateSliced>& type) {
    type.Extends<MUI_TextButtonTemplate>();
}

void MUI_window_grid_line::Describe(TypeBuilder<MUI_window_grid_line>& type) {
    using Self = MUI_window_grid_line;
    type.Field("alignTo", &Self::alignTo).Field("margin", &Self::margin).Field("color", &Self::color);
}

void MUI_window_grid::Describe(TypeBuilder<MUI_window_grid>& type) {
    type.Field("linesName", &MUI_window_grid::linesName).Field("lines", &MUI_window_grid::lines);
}

}  // namespace dovrask
