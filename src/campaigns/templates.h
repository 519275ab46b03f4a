#pragma once

#include "engine/scene/component.h"
#include "foundation/kinds.h"

// Campaigns as they are written: a campaign's children are its missions, and a mission's children its tasks.

namespace dovrask {

class TaskTemplate final : public Component {
public:
    static void Describe(TypeBuilder<TaskTemplate>& type);
    void Validate(Findings& findings) const override;

    bool IsOffensive() const { return type == eTask::destroyEnemy; }
    std::string GetText() const { return GetTaskText(type, eType); }
    void UpdateName();

    /// "Destroy fighters". Empty for the ignore kinds, unless they are asked for.
    static std::string GetTaskText(eTask type, eqType target, bool showIgnore = false);
    static std::string GetEqTypeText(eqType target);
    /// The key, less its "t_", of the briefing's sentence on this objective.
    static std::string GetTaskBriefing(eTask type, eqType target);
    /// The letter of the briefing's opening sentence: air, defence, land or naval.
    static std::string_view GetTaskGeneral(eTask type, eqType target);
    /// Its cell on the strip of objective symbols.
    static int GetSymbol(eqType target);

    eTask type = eTask::ignoreEnemy;
    eqType eType = eqType::fighter;
    int num = 1;  // units in a wave
    int waves = 1;
};

/// The first task decides where the mission is flown and how its briefing begins.
class MissionTemplate final : public Component {
public:
    static void Describe(TypeBuilder<MissionTemplate>& type);
    void Validate(Findings& findings) const override;

    int GetTasksNum() const { return static_cast<int>(tasks.size()); }
    const TaskTemplate* GetTaskTemplate(int index) const;
    bool IsOffensive() const { return !tasks.empty() && tasks.front()->IsOffensive(); }
    void LoadTasks();

    std::string briefing;  // a text key that replaces the generated sentences
    bool bombs = false;    // the briefing advises a bomber
    std::vector<Ref<TaskTemplate>> tasks;
};

/// A campaign's missions in order. The generator's own copy has none, and holds what the current mission needs of
/// its location.
class CampaignTemplate final : public Component {
public:
    static void Describe(TypeBuilder<CampaignTemplate>& type);

    int MissionsNum() const { return static_cast<int>(missions.size()); }
    MissionTemplate* GetMission(int index) const;
    void LoadMissions();

    /// Whether a location has every feature that is asked for. Any place with the six flags will do.
    template <class Place>
    bool IsLocationOK(const Place& location) const {
        return (!road || location.road) && (!bridge || location.bridge) && (!boats || location.boats) &&
               (!ships || location.ships) && (!tanks || location.tanks) && (!town || location.town);
    }
    /// Notes what a location needs to hold such a target.
    void Require(eqType target);
    void Clear() { road = bridge = boats = ships = tanks = town = false; }

    std::vector<Ref<MissionTemplate>> missions;
    bool road = false;
    bool bridge = false;
    bool boats = false;
    bool ships = false;
    bool tanks = false;
    bool town = false;
    bool ourBase = false;
};

}  // namespace dovrask
