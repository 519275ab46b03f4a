#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "missions/sound/music_manager.h"
#include "missions/sound/radio.h"
#include "missions/sound/sound_manager.h"

namespace dovrask {

void RegisterMissionsTypes() {
    RegisterTypes<Radio, SoundManager, SoundPack, MusicManager2>();
}

}  // namespace dovrask
