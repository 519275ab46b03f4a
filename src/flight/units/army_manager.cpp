/*
 * Keeps a catalogue of units by nation and type, and hands out their templates. The catalogue is
 * placed on the first query and persists, so callers need no set-up of their own. A lookup takes
 * the first entry that fits, and the entry then draws one of the variants that the number of
 * missions flown has unlocked.
 */
#include "flight/units/army_manager.h"

#include "engine/core/random.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/sortie.h"

namespace dovrask {

void EquipmentList::Describe(TypeBuilder<EquipmentList>& type) {
    type.Field("nation", &EquipmentList::nation)
        .Field("type", &EquipmentList::type)
        .Field("variants", &EquipmentList::variants)
        .Method("UpdateName", &EquipmentList::UpdateName);
}

void EquipmentList::Validate(Findings& findings) const {
    findings.Require(!variants.empty(), "an entry needs at least one variant");
    for (const Object* variant : variants) {
        // Squadron::Deploy sends both of these to each unit it copies.
        findings.RequireMethod(variant, "SetParty", eParty::enemy);
        findings.RequireMethod(variant, "SetObjective", true);
    }
}

Object* EquipmentList::Get() const {
    constexpr int kMissionsPerVariant = 7;
    if (variants.empty()) return nullptr;
    // Every 7 missions unlock one more variant: 0 to 6 flown give 1, and 15 give 15 / 7 + 1 = 3.
    // The draw is then among indices 0 to 2, or among all variants if there are fewer.
    const int unlocked = Sortie::missionsFlown() / kMissionsPerVariant + 1;
    return variants[Random::Range(0, std::min<int>(unlocked, std::ssize(variants)))];
}

void EquipmentList::UpdateName() {
    object().SetName(fmt::format("{}__{}", NameOf(nation), NameOf(type)));
}

void ArmyManager::Init() {
    if (instance) return;
    Object* catalogue = Templates::Place("_PARAMETERS/ArmyManager");
    if (!catalogue) return;
    catalogue->Persist();
    instance = catalogue->Get<ArmyManager>();
    for (const Object* child : catalogue->Children()) {
        if (auto* entry = child->Get<EquipmentList>()) instance->data.emplace_back(entry);
    }
    if (instance->data.empty()) Log::Error("Missing EquipmentList children in ArmyManager object");
}

const EquipmentList* ArmyManager::Find(eNation nation, eqType type) {
    Init();
    if (!instance) return nullptr;
    for (const EquipmentList* entry : instance->data) {
        // An entry without variants is passed over, so that a later one for the same nation and
        // type can serve. Failure is silent here because Has asks too; Get reports it.
        if (entry->Fit(nation, type) && !entry->variants.empty()) return entry;
    }
    return nullptr;
}

Object* ArmyManager::Get(eNation nation, eqType type) {
    if (const EquipmentList* entry = Find(nation, type)) return entry->Get();
    Log::Error("ArmyManager.NotFound {} {}", NameOf(nation), NameOf(type));
    Sortie::missingObject();
    return nullptr;
}

bool ArmyManager::HasNation(eNation nation) {
    Init();
    return instance && std::ranges::any_of(instance->data,
                                           [nation](const EquipmentList* entry) { return entry->nation == nation; });
}

}  // namespace dovrask
