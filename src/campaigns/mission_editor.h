#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/kinds.h"
#include "foundation/nation.h"

namespace dovrask {

class CustomCampaignData;
class CustomMissionData;
struct CustomMissionTask;
class MissionTemplate;

/// What a location promises to hold, read from its template without building it.
struct LocationFeatures {
    bool road = false;
    bool bridge = false;
    bool boats = false;
    bool ships = false;
    bool tanks = false;
    bool town = false;
};

/// The editor's limits and rules, which every custom mission obeys before it is flown: the player's own, in the
/// editor, and another player's, downloaded from the community.
class MissionEditor {
public:
    static constexpr int maxTasks = 6;
    static constexpr int maxTaskObjectsCount = 10;
    static constexpr int maxTaskWavesCount = 10;
    static constexpr int maxPlanes = 12;
    static constexpr int maxPlaneLevel = 5;
    static constexpr int maxMissionsInCampaign = 20;
    static constexpr int minTotalActiveEnemiesOnMissionCount = 15;
    static constexpr int minMainTaskActiveEnemiesOnMissionCount = 10;
    static constexpr int activeEnemiesCountInStructures = 5;
    static constexpr int locationFirstIdx = 1;
    static constexpr int maxLocationAll = 12;

    // A community name's rules.
    static constexpr std::string_view allowedCharactersInNames = " !@#$%^&*|_-=<>,.\"'?`~/\\";
    static constexpr int minNameLength = 4;
    static constexpr int maxNameLength = 15;

    static bool IsOpen();
    /// A new object in the scene, which the caller owns.
    static MissionTemplate& FillMissionTemplate(const CustomMissionData& mission);

    /// The planes that a campaign of this nation may give the player, in the order offered; the first is the default.
    static std::span<const std::string_view> PlanesOf(eNation nation);

    static bool IsTownEqType(eqType target) { return target >= eqType::refinery && target <= eqType::ourBase; }
    static bool IsTaskUsingObjectsCount(eqType target);
    static bool IsTaskUsingWavesCount(eqType target);
    /// Whether a location can hold such a target at all; some never can.
    static bool IsTaskValidInLocation(eqType target, const LocationFeatures& location);
    /// What the task adds to the enemies that a mission must offer.
    static int EnemyValue(const CustomMissionTask& task);
    /// A new target, with the count and the waves that it allows.
    static void SetTaskEqType(CustomMissionTask& task, eqType target);
    static int ClampCount(int count) { return std::clamp(count, 1, maxTaskObjectsCount); }
    static int ClampWaves(int waves) { return std::clamp(waves, 1, maxTaskWavesCount); }
    static int ClampLevel(int level) { return std::clamp(level, 1, maxPlaneLevel); }

    /// The first mission that offers too little to fight, with what it offers.
    struct InvalidMission {
        std::string name;
        int total = 0;
        int main = 0;
    };
    /// Of every mission of the campaign, or of `only`.
    static std::optional<InvalidMission> FindInvalidMission(const CustomCampaignData& campaign,
                                                            const CustomMissionData* only = nullptr);
    static std::string InvalidMissionMessage(const InvalidMission& invalid);

    /// Why a campaign that anyone may have written cannot be edited or flown, or empty when it can. A location that
    /// `features` does not know is no location.
    using LocationLookup = std::function<std::optional<LocationFeatures>(int id)>;
    static std::string WhyUnplayable(const CustomCampaignData& campaign, const LocationLookup& features);
    static std::string WhyUnplayable(const CustomCampaignData& campaign, const CustomMissionData& mission,
                                     const LocationLookup& features);

    /// The locations' features, which the world answers.
    static inline LocationLookup locations;
};

}  // namespace dovrask
