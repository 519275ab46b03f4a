#pragma once

#include "records/career_kinds.h"

namespace dovrask {

class PlaneBody;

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
    /// A type of plane in the shop: its own figure, which basic mode raises, and the cheaper the more, halved by the
    /// merchant. While the tutorial gives a plane away, one as cheap as that costs nothing.
    static Price Plane(const PlaneBody& type);
    /// The dearest plane that the tutorial gives away.
    static int TutorialFreePlaneMaxPrice();

    // The configuration may change these when the hangar opens.
    static inline int tutorialFreePlaneMaxPrice_basicMode = 230;
    static inline float priceMultiply1_basicMode = 1.5f;   // below 300
    static inline float priceMultiply2_basicMode = 1.35f;  // below 500
    static inline float priceMultiply3_basicMode = 1.2f;
};

}  // namespace dovrask
