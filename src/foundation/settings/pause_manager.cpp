/*
 * Registers Pause and UnPause by name with the type builder, for stopping and restarting time.
 */
#include "foundation/settings/pause_manager.h"

#include "engine/scene/type_builder.h"

namespace dovrask {

void PauseManager::Describe(TypeBuilder<PauseManager>& type) {
    type.Method("Pause", &PauseManager::Pause).Method("UnPause", &PauseManager::UnPause);
}

}  // namespace dovrask
