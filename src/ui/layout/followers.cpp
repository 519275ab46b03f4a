/*
 * Places an icon left or right of a text by the text's measured bounds, once per request and at
 * the end of the frame.
 */
#include "ui/layout/followers.h"

#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/measure.h"

namespace dovrask {

void AdjustIconToText::Describe(TypeBuilder<AdjustIconToText>& type) {
    using Self = AdjustIconToText;
    type.Field("textObject", &Self::textObject)
        .Field("toLeft", &Self::toLeft)
        .Field("margin", &Self::margin)
        .Method("AdjustToText", &Self::AdjustToText);
}

Routine AdjustIconToText::PlaceAfterFrame() {
    co_await EndOfFrame();
    const Object* label = textObject ? textObject.Get() : object().Parent();
    const Renderer* text = label ? label->Get<Renderer>() : nullptr;
    const Renderer* icon = object().Get<Renderer>();
    if (!text || !icon) co_return;

    const float gap = margin * MUI_data::scale;
    // Left counts from the label's position, so it expects a centred text: position 10, half width
    // 3 and gap 1 give 6. Right counts from the text's edge: 13, icon width 2 and gap 1 give 16.
    const float x = toLeft ? label->transform().Position().x - text->WorldBounds().Extents().x - gap
                           : text->WorldBounds().max.x + icon->WorldBounds().Size().x + gap;
    SetWorldXY(transform(), {x, transform().Position().y});
}

}  // namespace dovrask
