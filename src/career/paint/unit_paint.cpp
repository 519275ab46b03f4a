/*
 * Walks through an object and all its descendants and replaces the common plain material with the
 * unit's own.
 */
#include "career/paint/unit_paint.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void UnitPaint::Describe(TypeBuilder<UnitPaint>& type) {
    type.Field("material", &UnitPaint::material);
}

void UnitPaint::Paint(Object& part) const {
    static const MaterialPtr plain = Material::Find("Units/Plain");
    auto* renderer = part.Get<MeshRenderer>();
    // Parts that wear anything but the plain material keep it, and a unit with no material set is
    // left unchanged.
    if (material && renderer && renderer->GetMaterial() == plain) renderer->SetMaterial(material);
    for (Object* child : part.Children()) Paint(*child);
}

}  // namespace dovrask
