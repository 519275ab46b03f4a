/*
 * Judges an objective from two numbers, the units left and the full strength, each picked by the
 * target's group. GetResult runs Evaluate until there is a result and then returns the stored one.
 * GetText builds its line from the same two numbers, so the list on the screen and the verdict
 * agree.
 */
#include "missions/generation/task.h"

#include "campaigns/targets.h"
#include "campaigns/templates.h"
#include "flight/sound/radio.h"
#include "flight/units/road_vehicle.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"
#include "flight/units/train.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "world/roads/bridge.h"

namespace dovrask {

int Task::GetCount() const {
    switch (TargetOf(eType).group) {
        case eTargetGroup::train: return TrainSetup::currentCars;
        case eTargetGroup::convoy: return ConvoySetup::currentCars;
        case eTargetGroup::bridge: return Bridge::count;
        case eTargetGroup::town:
        case eTargetGroup::ourBase: return Factory::count;
        default: return squadron ? squadron->GetCount() : 0;
    }
}

int Task::GetMax() const {
    switch (TargetOf(eType).group) {
        case eTargetGroup::train: return TrainSetup::maxCars;
        case eTargetGroup::convoy: return ConvoySetup::maxCars;
        case eTargetGroup::bridge: return 1;
        case eTargetGroup::town:
        case eTargetGroup::ourBase: return Factory::max;
        default: return num;
    }
}

eTaskResult Task::GetResult(bool evaluate) {
    if (evaluate && result == eTaskResult::none) Evaluate();
    return result;
}

void Task::Evaluate() {
    // The shared maxima can differ from the number the task was made with, so the current one is
    // taken at each evaluation. For a squadron's target this changes nothing.
    num = GetMax();
    if (type == eTask::protectFriend) {
        // Fails when fewer than half, rounded down, are left, but at least one must live: of 5
        // units 2 are enough, of 1 the one. Success is not recorded here; Mission::Evaluate does
        // not wait for it.
        if (GetCount() >= std::max(1, num / 2)) return;
        result = eTaskResult::failed;
        Radio::Message(MissionGenerator::IsOurBaseMission() ? eRadio::missionFailedBaseDestroyed
                                                            : eRadio::missionFailedProtect);
    } else if (type != eTask::destroyEnemy) {
        result = eTaskResult::completed;
    } else if (GetCount() <= 0) {
        result = eTaskResult::completed;
        Radio::Message(eRadio::objectiveFulfilled);
    }
}

std::string Task::GetReason() const {
    return type == eTask::protectFriend ? Trl::Get("tFailReason") : "";
}

std::string Task::GetText() const {
    const std::string objective = result == eTaskResult::none ? TaskTemplate::GetTaskText(type, eType) : "";
    if (objective.empty()) return "";

    // While a wave deploys, its units count both as flying and as still to come.
    const int left = std::max(0, std::min(GetCount(), GetMax()));
    // Destroying counts up and protecting counts down: with 4 of 6 left, the first shows 2/6 and
    // the second 4/6.
    return fmt::format("{} {}/{}", objective, type == eTask::destroyEnemy ? GetMax() - left : left, GetMax());
}

}  // namespace dovrask
