/*
 * Two helpers that arrange scene objects: one centres a row each frame, the other takes over a
 * shared object when shown.
 */
#include "career/base/layout_helpers.h"

#include "engine/scene/type_builder.h"
#include "ui/layout/measure.h"

namespace dovrask {

void CenteredRow::Describe(TypeBuilder<CenteredRow>& type) {
    type.Field("step", &CenteredRow::step);
}

void CenteredRow::LateUpdate() {
    // Three shown children with a step of 1 stand at -1, 0 and 1; hidden ones take no place.
    float x = -step * static_cast<float>(std::ranges::count_if(object().Children(), &Object::IsActiveSelf) - 1) / 2;
    for (Object* child : object().Children()) {
        if (!child->IsActiveSelf()) continue;
        if (child->transform().LocalPosition().x != x) SetLocalXY(child->transform(), {x, 0});
        x += step;
    }
}

void ShownWith::Describe(TypeBuilder<ShownWith>& type) {
    type.Field("companion", &ShownWith::companion);
}

void ShownWith::WhenEnabled() {
    companion->SetParent(&object());
    companion->SetActive(true);
}

}  // namespace dovrask
