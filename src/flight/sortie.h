#pragma once

#include <functional>
#include <string>

#include "engine/render/fwd.h"
#include "foundation/kinds.h"
#include "foundation/nation.h"

namespace dovrask {

class Hull;

/// The mission being flown and the career that flies it, as the flight sees them. The missions and the career answer
/// it (`app/missions_types.cpp` and `app/career_types.cpp` connect them), so that the flight reads neither.
struct Sortie {
    /// A mission is in the air; the proving ground counts as one. The missions call it `Mission::on`.
    static inline bool on = false;

    // Of the career.
    static inline std::function<eNation()> nation;
    /// The missions it has flown, which the proving ground sets to try a plane against foes of that season.
    static inline std::function<int&()> missionsFlown;
    static inline std::function<bool()> inBase;
    static inline std::function<bool()> tutorialDone;
    /// Every plane of the player's came home with little or no damage.
    static inline std::function<void()> cameHomeUnscathed;
    static inline std::function<void(const Hull& hull, bool byPlayer)> enemyDestroyed;
    static inline std::function<void()> enemyPlaneDown;

    // The token that calls bombers in: how many the career holds, what it is called and looks like, whether it has
    // been used in this mission, and using it.
    static inline std::function<int()> bomberTokens;
    static inline std::function<std::string()> bomberTokenName;
    static inline std::function<MaterialPtr()> bomberTokenPicture;
    static inline std::function<bool()> bombersCalled;
    static inline std::function<void()> callBombers;

    // Of the mission.
    static inline std::function<eNation()> enemyNation;
    static inline std::function<bool()> overOurBase;
    static inline std::function<eParty()> townBridgeParty;
    /// What the mission asked for is missing from the scene.
    static inline std::function<void()> missingObject;
    /// The last plane is lost: the objectives stop now, and the failure shows once the crash has been seen.
    static inline std::function<void()> prepareGameOver;
    static inline std::function<void(bool planeCrashedGroundOrHull)> gameOver;
};

}  // namespace dovrask
