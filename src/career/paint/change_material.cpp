#include "career/paint/change_material.h"

#include "career/paint/airplane_material_manager.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "missions/generation/mission_generator.h"

namespace dovrask {

void ChangeMaterial::Describe(TypeBuilder<ChangeMaterial>& type) {
    type.Field("nation", &ChangeMaterial::nation)
        .Field("renderers", &ChangeMaterial::renderers)
        .Method("SetColorID", &ChangeMaterial::SetColorID)
        .Method("SetColorSetup", &ChangeMaterial::SetColorSetup);
}

int ChangeMaterial::GetNationColor(eNation nation, std::string_view planePrefab) {
    return LiveryForType(NationLivery(nation, MissionGenerator::areaType), planePrefab);
}

void ChangeMaterial::SetColorID(int livery) {
    id = livery;
    Wear(AirplaneMaterialManager::Generate(GetValidId()));
}

void ChangeMaterial::SetColorSetup(const PlaneColorSetup& paint) {
    Wear(paint.colors.empty()
             ? AirplaneMaterialManager::Generate(GetValidId())
             : AirplaneMaterialManager::GenerateS(AirplaneMaterialManager::Complete(paint, GetValidId())));
}

void ChangeMaterial::LoadDefaultTexture() const {
    AirplaneMaterialManager::Generate(GetValidId());
}

void ChangeMaterial::WhenStarted() {
    if (!initialized) Wear(AirplaneMaterialManager::Generate(GetValidId()));
}

void ChangeMaterial::Wear(const MaterialPtr& material) {
    initialized = true;
    for (Renderer* renderer : renderers) {
        if (renderer && material) renderer->SetMaterial(material);
    }
}

}  // namespace dovrask
