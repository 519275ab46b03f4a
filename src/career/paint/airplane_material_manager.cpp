/*
 * Turns a livery into a plane's skin by composing patterns, colours and decals into one texture on
 * a clone of the skin material. Generate finds a stored livery by number and keeps what it
 * painted, while GenerateS paints a given setup anew on each call. Complete fills the gaps in a
 * paint job from a stored livery and paints nothing itself.
 */
#include "career/paint/airplane_material_manager.h"

#include "career/paint/paint_layout.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void Read(const Data& data, PlaneColorSetup& setup) {
    data.AllowOnly({"texAid", "texBid", "decals", "colors"});
    ReadIfGiven(data["texAid"], setup.texAid);
    ReadIfGiven(data["texBid"], setup.texBid);
    ReadIfGiven(data["decals"], setup.decals);
    ReadIfGiven(data["colors"], setup.colors);
}

namespace {

constexpr int kEdge = 512;
constexpr int kFallbackLivery = 100;
constexpr size_t kColorSlots = 6;
constexpr Color kPrimer{0.5f, 0.52f, 0.5f};

TexturePtr FindPicture(std::string_view family, int id) {
    return Texture::Find(fmt::format("PLANE_TEXTURES/{}_{}", family, id));
}

/// Number 0 of each family is blank.
TexturePtr PictureOrBlank(std::string_view family, int id) {
    const TexturePtr picture = FindPicture(family, id);
    return picture ? picture : FindPicture(family, 0);
}

Graphics::Stamp Patterns(const PlaneColorSetup& setup) {
    std::vector<Color> colors = setup.colors;
    colors.resize(kColorSlots, kPrimer);  // only a livery that the content check refuses lacks any
    // Cloned because the textures and colours set below belong to this livery alone and must not
    // alter the shared material.
    const MaterialPtr masks = Material::Find("Aircraft/Masks")->Clone();
    masks->SetTexture("_LowerMask", PictureOrBlank("PlaneMapA", setup.texAid));
    masks->SetTexture("_MainTex", PictureOrBlank("PlaneMapB", setup.texBid));
    masks->SetColors("_Colors", colors);
    return {masks};
}

}  // namespace

void PlaneColorSetupGO::Describe(TypeBuilder<PlaneColorSetupGO>& type) {
    type.Field("cSetup", &PlaneColorSetupGO::cSetup);
}

void PlaneColorSetupGO::Validate(Findings& findings) const {
    findings.Require(cSetup.colors.size() == kColorSlots, "a livery has six colours");
    findings.Require(cSetup.decals.size() == PlaneColorSetup::kDecalSlots, "a livery has six decal slots");
    findings.Require(FindPicture("PlaneMapA", cSetup.texAid) && FindPicture("PlaneMapB", cSetup.texBid),
                     "unknown pattern");
    for (const int decal : cSetup.decals)
        findings.Require(FindPicture("PlaneDecal", decal) != nullptr, "unknown decal");
}

const PlaneColorSetup* AirplaneMaterialManager::GetSetupByID(int id) {
    // An unknown number falls back to livery 100; null comes back only if that is missing too.
    for (const int candidate : {id, kFallbackLivery}) {
        const auto* livery = Templates::Find<PlaneColorSetupGO>(fmt::format("COLOR_PLANE/PColor_{}", candidate));
        if (livery) return &livery->cSetup;
    }
    return nullptr;
}

MaterialPtr AirplaneMaterialManager::Generate(int id) {
    // Keyed by the setup that was found, so all numbers that fall back to livery 100 share one
    // material. The map is never deleted, so its materials are not released during static
    // destruction at exit.
    static auto& made = *new std::unordered_map<const PlaneColorSetup*, MaterialPtr>;
    // A negative number means no material at all and does not fall back.
    const PlaneColorSetup* setup = id < 0 ? nullptr : GetSetupByID(id);
    if (!setup) return nullptr;
    // The lookup inserts an empty entry for a new setup, and the next line fills it once. The
    // material's name carries the number that was asked for first.
    MaterialPtr& material = made[setup];
    if (!material) material = Paint(*setup, id);
    return material;
}

PlaneColorSetup AirplaneMaterialManager::Complete(const PlaneColorSetup& paint, int livery) {
    const PlaneColorSetup* base = GetSetupByID(livery);
    PlaneColorSetup complete;
    if (base) complete.CopyFrom(*base);
    // Without colours of its own the paint counts as absent, and its patterns and decals are
    // ignored too.
    if (paint.colors.empty()) return complete;

    std::vector<Color> colors = paint.colors;
    colors.resize(kColorSlots, kPrimer);
    // With 4 own colours, slots 4 and 5 come from the base livery; primer stays only where the
    // base has none either.
    for (size_t slot = paint.colors.size(); slot < std::min(kColorSlots, complete.colors.size()); ++slot)
        colors[slot] = complete.colors[slot];
    complete.CopyFrom(paint);
    // Has to follow CopyFrom, which takes the paint as it is, with its shorter list of colours.
    complete.colors = std::move(colors);
    return complete;
}

MaterialPtr AirplaneMaterialManager::GenerateS(const PlaneColorSetup& setup) {
    return Paint(setup, -1);
}

MaterialPtr AirplaneMaterialManager::Paint(const PlaneColorSetup& setup, int id) {
    std::vector<Graphics::Stamp> stamps{Patterns(setup)};
    for (const DecalPlace& place : kDecalPlaces) {
        // A slot that the setup lacks, or that holds 0 or less, gets no stamp.
        if (place.slot >= std::ssize(setup.decals) || setup.decals[place.slot] <= 0) continue;
        const MaterialPtr decal = Material::Find("Aircraft/Decal")->Clone();
        decal->SetTexture("_MainTex", PictureOrBlank("PlaneDecal", setup.decals[place.slot]));
        stamps.push_back({decal, place.Area()});
    }
    const MaterialPtr& base = Material::Find("Aircraft/Skin");
    MaterialPtr skin = base->Clone(fmt::format("{}_{}", base->Name(), id));
    skin->SetTexture("_ColorTex", Graphics::Compose(kEdge, kEdge, std::move(stamps)));
    return skin;
}

}  // namespace dovrask
