/*
 * Builds each scene, validates its components and deletes it again, then validates the templates
 * that have not served as a base for others. Each validated component enters its type, and the
 * bases of that type, in one set shared by both passes. The search for unused types reads that
 * set, so it must come last, or it would report types that had not been reached yet.
 */
#include <set>

#include "content-check/rules.h"
#include "engine/scene/findings.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

/// Components for whoever makes content, which no finished scene needs to carry.
const std::set<std::string_view> kAuthoringTools = {
    "TerrainGen",      "TerrainGen2",         "TerrainGen3",   "Tangent",          "ComputeDiffuseEnvironmentMap",
    "DecalsGenerator", "WaterPatchGenerator", "TreeGenerator", "TreeCameraUpdate", "House",
    "TestPlaneBones",  "DisplayAcceleration", "MapIcon",       "CameraFollow",     "BaseCameraTestAnimation"};

std::set<const Type*> usedTypes;

void NoteUse(const Type* type) {
    for (; type; type = type->base) usedTypes.insert(type);
}

void Validate(const Object& tree) {
    static const Findings::TextKeyTest isTextKey = [](std::string_view key) { return Trl::Has(key); };
    for (const Component* component : tree.GetAllInChildren<Component>(eSearch::includeInactive)) {
        NoteUse(&component->type());
        Findings findings(*component, isTextKey);
        component->Validate(findings);
        for (const Type::Field& field : component->type().fields) {
            // A field without an empty test counts as filled, so needed alone reports nothing.
            const bool empty = field.empty && field.empty(static_cast<const Component*>(component));
            findings.Require(!field.needed || !empty, fmt::format("its {} names nothing", field.name));
        }
    }
}

void NoteBases(const Data& node, std::set<std::string>& bases) {
    if (node.key == "from") bases.insert(ToLower(node.text));
    for (const Data& item : node.items) NoteBases(item, bases);
}

// A template that others start from may need their parameters and surroundings, so it is checked through them. Those
// that nothing names go first, since they may be the only users of the rest.
void CheckTemplates() {
    auto files = Resources::List(eResource::templates);
    std::set<std::string> bases;
    for (const ResourceFile* file : files) NoteBases(Resources::Parsed(*file), bases);
    // With a template A that starts from B, B's key is in bases and A moves ahead of it. The order
    // within both groups stays as listed.
    std::ranges::stable_partition(files, [&](const ResourceFile* file) { return !bases.contains(ToLower(file->key)); });

    for (const ResourceFile* file : files) {
        if (!SceneBuilder::WasUsedAsBase(*file)) Validate(*Templates::Find(file->key));
    }
}

void CheckUnusedTypes() {
    for (const Type* type : Type::Registered()) {
        // These are noted in a pass of their own, since a type may come after its base in the
        // list, and the base must be marked before it is judged.
        if (Type::IsAddedInCode(type->name)) NoteUse(type);
    }
    for (const Type* type : Type::Registered()) {
        if (usedTypes.contains(type) || kAuthoringTools.contains(type->name)) continue;
        Log::Error("src/app: nothing uses the component type {}", type->name);
    }
}

}  // namespace

void CheckObjects() {
    for (const ResourceFile* file : Resources::List(eResource::scenes)) {
        Object& scene = SceneBuilder::BuildScene(Resources::Parsed(*file));
        Validate(scene);
        LifeCycle::Delete(scene);
    }
    CheckTemplates();
    CheckUnusedTypes();
}

}  // namespace dovrask
