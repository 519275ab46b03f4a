#include "app/types.h"
#include "career/paint/airplane_material_manager.h"
#include "career/paint/change_material.h"
#include "career/paint/plane_stand.h"
#include "career/paint/unit_paint.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterCareerTypes() {
    RegisterTypes<ChangeMaterial, PlaneColorSetupGO, PlaneStand, UnitPaint>();
}

}  // namespace dovrask
