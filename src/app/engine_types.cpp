/*
 * Registers the engine's own components in three groups: what is drawn, what collides and what is
 * heard. RegisterAllTypes calls this before the game's registrations.
 */
#include "app/types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"

namespace dovrask {

void RegisterEngineTypes() {
    RegisterTypes<Camera, MeshRenderer, TextMesh, ParticleSystem>();
    RegisterTypes<BoxCollider, SphereCollider, MeshCollider>();
    RegisterTypes<AudioSource, AudioListener>();
}

}  // namespace dovrask
