#include "campaigns/mission_editor.h"

#include "campaigns/custom_campaign_data.h"
#include "campaigns/templates.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dovrask {

bool MissionEditor::IsOpen() {
    return Scene::Is("editor");
}

MissionTemplate& MissionEditor::FillMissionTemplate(const CustomMissionData& mission) {
    Object& root = Object::Create("customMission");
    MissionTemplate& made = root.Add<MissionTemplate>();
    for (const CustomMissionTask& given : mission.tasks) {
        TaskTemplate& task = Object::Create(std::to_string(made.tasks.size()), &root).Add<TaskTemplate>();
        task.type = given.type;
        task.eType = given.eqType;
        task.num = given.count;
        task.waves = given.waves;
        made.tasks.emplace_back(task);
    }
    return made;
}

}  // namespace dovrask
