/*
 * Copies three German units out of ArmyManager one at a time, checks that each is live and wears
 * its nation's material, then destroys it through Hull and looks for the wreck.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "flight/combat/hull.h"
#include "flight/units/army_manager.h"
#include "foundation/nation.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// The catalogue keeps its units below inactive entries, so a copy must come to life by itself.
TEST(UnitCatalogue, UnitsComeOutAliveInTheirNationsColoursAndLeaveWrecks) {
    const std::pair<eqType, std::string_view> kCases[] = {
        {eqType::tank, "Units/ArmyGER"}, {eqType::static_aa, "Units/ArmyGER"}, {eqType::boat, "Units/NavyGER"}};
    for (const auto& [type, material] : kCases) {
        SCOPED_TRACE(NameOf(type));
        // A Ref turns false once its object is gone, which the check after Bum relies on.
        const Ref<Object> unit = &ArmyManager::Get(eNation::ger, type)->Copy();
        Step();
        ASSERT_TRUE(unit->Get<Hull>()->IsLive());
        for (const auto* renderer : unit->GetAllInChildren<MeshRenderer>()) {
            EXPECT_THAT(renderer->GetMaterial()->Name(), testing::AnyOf(material, "Units/Shadow"));
        }

        unit->Get<Hull>()->Bum();
        Step();
        EXPECT_FALSE(unit);
        Object* wreck = Scene::Find("wreck");
        ASSERT_TRUE(wreck && wreck->Get<MeshRenderer>()->IsLive());
        // Removed before the next case, because the name is shared and Find could otherwise return
        // the previous unit's wreck.
        wreck->Destroy();
        Step();
    }
}

}  // namespace
}  // namespace dovrask
