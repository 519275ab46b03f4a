#pragma once

namespace dovrask {

class CustomMissionData;
class MissionTemplate;

/// What the game needs of the mission editor to fly a custom mission.
class MissionEditor {
public:
    static bool IsOpen();
    /// A new object in the scene, which the caller owns.
    static MissionTemplate& FillMissionTemplate(const CustomMissionData& mission);
};

}  // namespace dovrask
