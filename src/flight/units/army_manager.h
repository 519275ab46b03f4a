#pragma once

#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

enum class eNation;

/// One entry of the unit catalogue. Later variants come into play as the career goes on.
class EquipmentList final : public Component {
public:
    static void Describe(TypeBuilder<EquipmentList>& type);
    void Validate(Findings& findings) const override;

    bool Fit(eNation ofNation, eqType ofType) const { return nation == ofNation && type == ofType; }
    Object* Get() const;
    void UpdateName();

    eNation nation{};
    eqType type = eqType::fighter;
    std::vector<Ref<Object>> variants;  // weakest first
};

/// The unit catalogue, "_PARAMETERS/ArmyManager", whose children are its entries.
class ArmyManager final : public Component {
public:
    static void Init();
    /// A unit's template. A missing one is an error, of which the mission generator is told.
    static Object* Get(eNation nation, eqType type);
    static bool Has(eNation nation, eqType type) { return Find(nation, type); }
    static bool HasNation(eNation nation);

private:
    static const EquipmentList* Find(eNation nation, eqType type);

    static inline Ref<ArmyManager> instance;
    std::vector<Ref<EquipmentList>> data;
};

}  // namespace dovrask
