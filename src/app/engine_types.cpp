#include "app/types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterEngineTypes() {
    RegisterTypes<BoxCollider, SphereCollider, MeshCollider>();
    RegisterTypes<AudioSource, AudioListener>();
}

}  // namespace dovrask
