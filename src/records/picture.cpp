/*
 * Puts a drawing's texture on a clone of the Unlit material, so that the material every picture
 * starts from is not changed.
 */
#include "records/picture.h"

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace dovrask {

MaterialPtr PictureOf(std::string_view textureKey) {
    return LoadOnce<Material>(eResource::textures, textureKey, [](const ResourceFile& file) {
        MaterialPtr material = Material::Find("Unlit")->Clone();
        material->SetTexture("_MainTex", Texture::Find(file.key));
        return material;
    });
}

}  // namespace dovrask
