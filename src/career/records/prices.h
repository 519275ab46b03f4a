#pragma once

#include "career/records/career_kinds.h"

namespace dovrask {

struct Price {
    eCash currency = eCash::gold;
    int amount = 0;

    bool operator==(const Price&) const = default;
};

/// What the base charges just now, with the career's skills and running boosters. Levels are those before buying.
struct Prices {
    /// The first three levels cost silver, where there is any.
    static Price Upgrade(int level);
    static Price Training(int level);
    static Price BaseSkill(int level);
    /// Each one that stands makes the next dearer by a fifth of the first.
    static Price Building(eBuilding type, Price first);
    static Price Plane(int listed);
};

}  // namespace dovrask
