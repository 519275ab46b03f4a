/*
 * Compiles the shaders, then looks up each listed material by its key, while an Offscreen stays
 * alive until both are done.
 */
#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/platform/offscreen.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace dovrask {

void CheckMaterialsAndShaders() {
    const Offscreen context;
    Shader::CompileAll();
    for (const ResourceFile* file : Resources::List(eResource::materials)) Material::Find(file->key);
}

}  // namespace dovrask
