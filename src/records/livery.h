#pragma once

#include "foundation/kinds.h"
#include "records/career_kinds.h"

namespace dovrask {

/// Where a nation's home base lies.
constexpr eCondition HomeClimate(eNation nation) {
    switch (nation) {
        case eNation::us:
        case eNation::jap: return eCondition::tropical;
        case eNation::rus: return eCondition::winter;
        case eNation::ger: return eCondition::europe;
        default: return eCondition::england;
    }
}

/// The livery that a nation's planes wear in a climate.
constexpr int NationLivery(eNation nation, eCondition climate) {
    return 100 * ToInt(nation == eNation::num ? eNation::en : nation) + 10 * ToInt(climate);
}

/// The same livery on a given type: the Italian fighter keeps its own colours in German service.
constexpr int LiveryForType(int livery, std::string_view prefabID) {
    return prefabID.find("Gs__MC202") == prefabID.npos ? livery : 500 + livery % 100;
}

}  // namespace dovrask
