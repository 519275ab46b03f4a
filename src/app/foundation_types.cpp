#include "app/types.h"
#include "cloud/cloud_save_checkbox.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/translate.h"
#include "foundation/platform/platform_condition.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "foundation/settings/pause_manager.h"
#include "foundation/storage/save_wrapper.h"
#include "menus/fps_setup.h"
#include "menus/start_application.h"
#include "world/location/graphic_quality.h"

namespace dovrask {

void RegisterFoundationTypes() {
    RegisterTypes<StartApplication, GameConfig, SaveWrapper, PlatformCondition, Translate, TranslateFormat, MUI_data,
                  FPSSetup, CloudSave_Checkbox, GraphicQuality, PauseManager, PauseWhenActive>();
}

}  // namespace dovrask
