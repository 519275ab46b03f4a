/*
 * Keeps one game adapter alive across scene changes: the first one created registers itself and
 * persists, and a later copy destroys itself without touching `instance`.
 */
#include "cloud/cloud_save_game_interface.h"

#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void CloudSave_GameInterface::Describe(TypeBuilder<CloudSave_GameInterface>&) {}

void CloudSave_GameInterface::WhenCreated() {
    if (instance) {
        destroyingUnwantedThis = true;
        return object().Destroy();
    }
    instance = this;
    object().Persist();
}

void CloudSave_GameInterface::WhenDestroyed() {
    if (instance == this) instance = nullptr;
}

}  // namespace dovrask
