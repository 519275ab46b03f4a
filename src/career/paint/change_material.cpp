/*
 * Dresses a plane's renderers in a livery made from an id, or in a paint of its own. SetColorID,
 * SetColorSetup and WhenStarted all end in Wear, which notes that the plane has been dressed;
 * WhenStarted lays on the default livery only if neither of the others came first.
 * LoadDefaultTexture makes the same default material but puts it on nothing.
 */
#include "career/paint/change_material.h"

#include "career/paint/airplane_material_manager.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "missions/generation/mission_generator.h"

namespace dovrask {
namespace {

constexpr std::string_view kGlass = "Aircraft/Glass";

}  // namespace

void ChangeMaterial::Describe(TypeBuilder<ChangeMaterial>& type) {
    type.Field("nation", &ChangeMaterial::nation)
        .Field("id", &ChangeMaterial::id)
        .Field("renderers", &ChangeMaterial::renderers)
        .Method("SetColorID", &ChangeMaterial::SetColorID)
        .Method("SetColorSetup", &ChangeMaterial::SetColorSetup);
}

int ChangeMaterial::GetNationColor(eNation nation, std::string_view planePrefab) {
    return LiveryForType(NationLivery(nation, MissionGenerator::Current().areaType), planePrefab);
}

// A negative id makes no material, so the plane keeps what it wears.
void ChangeMaterial::SetColorID(int livery) {
    id = livery;
    Wear(AirplaneMaterialManager::Generate(livery));
}

void ChangeMaterial::SetColorSetup(const PlaneColorSetup& paint) {
    // A paint without colours is just the livery, so it takes the shared material; any other gets
    // a new one of its own.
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
    // Set before the test for null: a negative id changes nothing, yet still keeps WhenStarted
    // from painting the plane afterwards.
    initialized = true;
    if (!material) return;
    MaterialPtr glass;
    for (Renderer* renderer : renderers) {
        if (!renderer) continue;
        const MaterialPtr& worn = renderer->GetMaterial();
        if (!worn || worn->Name() != kGlass) {
            renderer->SetMaterial(material);
            continue;
        }
        // Glass keeps its own shader, and takes the livery for its frames.
        if (!glass) {
            // Cloned at the first glass part and shared by the rest, so the glass material other
            // planes wear is not touched.
            glass = worn->Clone();
            glass->SetTexture("_ColorTex", material->GetTexture("_ColorTex"));
        }
        renderer->SetMaterial(glass);
    }
}

}  // namespace dovrask
