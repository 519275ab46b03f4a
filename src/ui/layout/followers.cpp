#include "ui/layout/followers.h"

#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "ui/layout/measure.h"

namespace dovrask {

void ExtendBackgroundSize::Describe(TypeBuilder<ExtendBackgroundSize>& type) {
    using Self = ExtendBackgroundSize;
    type.Field("includeObjects", &Self::includeObjects)
        .Field("margin", &Self::margin)
        .Method("CalculateSize", &Self::CalculateSize)
        .Order(50);
}

void ExtendBackgroundSize::WhenStarted() {
    posOrg = transform().LocalPosition();
    scaleOrg = transform().LocalScale();
}

void ExtendBackgroundSize::LateUpdate() {
    if (calculate) CalculateSize();
}

void ExtendBackgroundSize::CalculateSize() {
    const Renderer* background = object().Get<Renderer>();
    calculate = !HasStarted() || !object().IsActive();
    if (calculate || !background) return;
    transform().SetLocalPosition(posOrg);
    transform().SetLocalScale(scaleOrg);

    Bounds contents;
    for (const Object* included : includeObjects) {
        if (!included || !included->IsActiveSelf()) continue;
        for (const Renderer* renderer : included->GetAllInChildren<Renderer>()) {
            if (renderer->IsEnabled() && renderer != background) contents.Add(renderer->WorldBounds());
        }
    }
    const float missing = std::max(background->WorldBounds().min.y + margin - contents.min.y, 0.0f);
    ExtendDown(object(), InParentUnits(object(), Vec2(missing)).y);
}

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
    const float x = toLeft ? label->transform().Position().x - text->WorldBounds().Extents().x - gap
                           : text->WorldBounds().max.x + icon->WorldBounds().Size().x + gap;
    SetWorldXY(transform(), {x, transform().Position().y});
}

}  // namespace dovrask
