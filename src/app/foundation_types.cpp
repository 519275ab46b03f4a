/*
 * Registers the component types that the rest of the game builds on: settings, saving,
 * translation, platform conditions and pausing. CloudSave_Checkbox is listed here too, apart from
 * the other cloud types.
 */
#include "app/types.h"
#include "cloud/cloud_save_checkbox.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/translate.h"
#include "foundation/platform/platform_condition.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "foundation/settings/pause_manager.h"
#include "foundation/storage/save_wrapper.h"

namespace dovrask {

void RegisterFoundationTypes() {
    RegisterTypes<GameConfig, SaveWrapper, PlatformCondition, Translate, TranslateFormat, MUI_data, CloudSave_Checkbox,
                  PauseManager, PauseWhenActive>();
}

}  // namespace dovrask
