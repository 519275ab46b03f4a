#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"

namespace dovrask {

void CheckMaterialsAndShaders() {
    for (const ResourceFile* file : Resources::List(eResource::materials)) Material::Find(file->key);
}

}  // namespace dovrask
