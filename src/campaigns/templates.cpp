/*
 * Checks mission and task templates, names their objects and builds the texts and keys that
 * describe a task. Loading runs from the top down: a campaign collects its missions and offers
 * them LoadTasks, and a mission collects its tasks and offers them UpdateName. The strings in
 * those messages must match the method names registered in Describe. Facts about a target come
 * from TargetOf, so an unknown type yields empty texts here and is reported by Validate.
 */
#include "campaigns/templates.h"

#include "campaigns/targets.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

// Looks at direct children only, in their order. When none carries the component, the list stays
// as it was, so a list filled by hand is not emptied.
template <class T>
void TakeFromChildren(const Object& parent, std::vector<Ref<T>>& list, std::string_view message) {
    std::vector<Ref<T>> found;
    for (Object* child : parent.Children()) {
        if (T* component = child->Get<T>()) found.emplace_back(component);
    }
    if (!found.empty()) list = found;
    for (T* component : found) component->object().Offer(message);
}

bool IsObjective(eTask type) {
    return type == eTask::destroyEnemy || type == eTask::protectFriend;
}

}  // namespace

void TaskTemplate::Describe(TypeBuilder<TaskTemplate>& type) {
    type.Field("type", &TaskTemplate::type)
        .Field("eType", &TaskTemplate::eType)
        .Field("num", &TaskTemplate::num)
        .Field("waves", &TaskTemplate::waves)
        .Method("UpdateName", &TaskTemplate::UpdateName);
}

// Destroying a bridge, for example, requires the text keys "tBridge" and "t_BD_Bridge". Ignoring
// one is refused, because its group has no squadron.
void TaskTemplate::Validate(Findings& findings) const {
    constexpr int kLargestWave = 9;
    const Target& target = TargetOf(eType);
    findings.Require(target.group != eTargetGroup::none, "no mission can have this target");
    findings.Require(num >= 1 && num <= kLargestWave && waves >= 1, "needs 1 to 9 units in at least one wave");
    findings.Require(IsObjective(type) || target.HasSquadron(), "a structure must be destroyed or protected");
    findings.RequireTextKey(fmt::format("t{}", target.name));
    if (IsObjective(type)) findings.RequireTextKey("t_" + GetTaskBriefing(type, eType));
}

void TaskTemplate::UpdateName() {
    std::string name = GetTaskText(type, eType, true);
    // Depends on the order of eqType; boat itself falls outside the second range. With num 3 the
    // name ends in " 3" for one wave and in " 3 x 2" for two.
    if (eType < eqType::convoyAmmo || (eType > eqType::boat && eType <= eqType::bridge)) {
        name += waves > 1 ? fmt::format(" {} x {}", num, waves) : fmt::format(" {}", num);
    }
    object().SetName(name);
}

std::string TaskTemplate::GetTaskText(eTask type, eqType target, bool showIgnore) {
    if (IsObjective(type))
        return Trl::Get(type == eTask::destroyEnemy ? "tDestroy" : "tProtect") + " " + GetEqTypeText(target);
    if (!showIgnore) return "";
    return (type == eTask::ignoreEnemy ? "Enemy " : "Friend ") + GetEqTypeText(target);
}

std::string TaskTemplate::GetEqTypeText(eqType target) {
    const std::string_view name = TargetOf(target).name;
    return name.empty() ? "" : Trl::Get(fmt::format("t{}", name));
}

std::string TaskTemplate::GetTaskBriefing(eTask type, eqType target) {
    return IsObjective(type) ? fmt::format("{}_{}", type == eTask::destroyEnemy ? "BD" : "BP", TargetOf(target).name)
                             : "";
}

// Every type other than destroyEnemy gets the defence letter.
std::string_view TaskTemplate::GetTaskGeneral(eTask type, eqType target) {
    return type == eTask::destroyEnemy ? TargetOf(target).attackLetter : TargetOf(target).defenceLetter;
}

int TaskTemplate::GetSymbol(eqType target) {
    return TargetOf(target).symbol;
}

void MissionTemplate::Describe(TypeBuilder<MissionTemplate>& type) {
    type.Field("briefing", &MissionTemplate::briefing)
        .Field("bombs", &MissionTemplate::bombs)
        .Field("tasks", &MissionTemplate::tasks)
        .Method("LoadTasks", &MissionTemplate::LoadTasks);
}

void MissionTemplate::Validate(Findings& findings) const {
    using enum eTargetGroup;
    const auto count = [this](eTargetGroup group) {
        return std::ranges::count_if(
            tasks, [group](const TaskTemplate* task) { return task && TargetOf(task->eType).group == group; });
    };
    // Also fails for a mission without tasks; null entries are skipped here and in the count.
    findings.Require(std::ranges::any_of(tasks, [](const TaskTemplate* task) { return task && task->IsOffensive(); }),
                     "with nothing to destroy it is won at once");
    // Convoys and trains share one allowance, so one of each is already too many, while a convoy,
    // a bridge and a town target may go together.
    findings.Require(count(convoy) + count(train) <= 1 && count(bridge) <= 1 && count(town) <= 1,
                     "two of its tasks would share one counter or one road");
    if (!briefing.empty()) findings.RequireTextKey(briefing);
}

// Null for an index out of range, so callers can probe without checking the count first.
const TaskTemplate* MissionTemplate::GetTaskTemplate(int index) const {
    return index >= 0 && index < GetTasksNum() ? tasks[index].Get() : nullptr;
}

void MissionTemplate::LoadTasks() {
    TakeFromChildren(object(), tasks, "UpdateName");
    if (!tasks.empty()) object().SetName("Mission_" + tasks.front()->object().Name());
}

void CampaignTemplate::Describe(TypeBuilder<CampaignTemplate>& type) {
    type.Field("missions", &CampaignTemplate::missions).Method("LoadMissions", &CampaignTemplate::LoadMissions);
}

MissionTemplate* CampaignTemplate::GetMission(int index) const {
    return index >= 0 && index < MissionsNum() ? missions[index].Get() : nullptr;
}

void CampaignTemplate::LoadMissions() {
    TakeFromChildren(object(), missions, "LoadTasks");
}

// Flags are only ever switched on, so calls for several targets add up: a train and then a tank
// leave both road and tanks set. Planes need nothing from the location.
void CampaignTemplate::Require(eqType target) {
    const eTargetGroup group = TargetOf(target).group;
    tanks |= group == eTargetGroup::baloons || group == eTargetGroup::ground;
    road |= group == eTargetGroup::convoy || group == eTargetGroup::train;
    boats |= group == eTargetGroup::boats;
    ships |= group == eTargetGroup::ships;
    bridge |= group == eTargetGroup::bridge;
    town |= group == eTargetGroup::town;
    ourBase |= group == eTargetGroup::ourBase;
}

}  // namespace dovrask
