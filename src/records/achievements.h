#pragma once

#include <bitset>
#include <optional>
#include <string>

#include "engine/core/named_enum.h"
#include "engine/render/fwd.h"

namespace dovrask {

class Hull;

NAMED_ENUM(eAchievementType, none, destroyPlanes, destroyFighters, destroyBombers, destroyVechicles, destroyShips,
           destroyStructures, finishMissions, finishSoloMissions, skills, planes, baloons, AA, num);

struct AchievementCounters {
    static std::optional<AchievementCounters> Parse(std::string_view text);
    std::string ToText() const;

    int destroyedFighters = 0;
    int destroyedBombers = 0;
    int destroyedShips = 0;
    int destroyedVechicles = 0;
    int destroyedStructures = 0;
    int finishedMissionsSolo = 0;
};

/// The career's goals, by index, each with a reward in gold. Which of them have been claimed is not stored: whatever
/// has been reached when a nation is started counts as claimed.
class Achievements {
public:
    static constexpr int Num() { return 42; }

    static void Init_FromInitNationOnClick();
    /// As when the program starts: none claimed.
    static void Forget() { closed.reset(); }
    static void HullDestroyed(const Hull& hull);
    static void EndMission(bool solo);

    static int GetProgress(int index);
    static float GetProgressF(int index);
    static float GetTotalProgressF();
    static bool IsClosed(int index) { return closed[index]; }
    static void CloseAchievement(int index) { closed[index] = true; }
    static bool IsReadyToClaim(int index) { return !IsClosed(index) && GetProgressF(index) >= 1; }
    /// The first that is ready, or -1.
    static int FindAchievementToClaim();
    static int GetReward(int index);
    static eAchievementType GetType(int index);
    static bool IsAdvancedModeOnly(eAchievementType type);

    static std::string GetAName(int index);
    static std::string GetDescription(int index);
    static MaterialPtr GetMaterial(int index);

    /// Those of the career in play.
    static AchievementCounters& Counters();

private:
    static inline std::bitset<42> closed;
};

}  // namespace dovrask
