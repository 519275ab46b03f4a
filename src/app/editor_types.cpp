/*
 * Registers the mission editor's component types: its controller and camera, its windows, and the
 * lines that the task and plane windows use.
 */
#include "app/types.h"
#include "editor/editor_controller.h"
#include "editor/editor_windows.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterEditorTypes() {
    RegisterTypes<EditorController, EditorCamera, EditorCampaignWindow, EditorMissionWindow, EditorTasksWindow,
                  EditorTaskLine, EditorPlanesWindow, EditorPlaneLine, EditorTerrainWindow, EditorSettingsWindow,
                  EditorTranslatorWindow>();
}

}  // namespace dovrask
