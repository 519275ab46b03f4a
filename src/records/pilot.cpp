/*
 * Keeps a pilot's skills and wounds, and derives his name and portrait from one stored number,
 * textureID. The pilot holds no link to his plane: the planes hold pilot indices, so state,
 * wounding, healing and removal look the seat up through Player and need the career in play. Hurt
 * notes the plane and seat, and Heal uses the note to put him back. GetMaterial takes the
 * portrait's layers from the digits of textureID, together with nation, skills and wounds.
 */
#include "records/pilot.h"

#include <numeric>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "foundation/language/trl.h"
#include "foundation/storage/record_fields.h"
#include "records/player.h"

namespace dovrask {
namespace {

constexpr int kLargestSeed = 999999;
// One price for each skill, in the order of the skills array; RecruitPrice needs at least as many
// prices as there are skills.
constexpr std::array kPricePerLevel{25, 30, 15, 20};

/// How many drawings there are of each layer of a portrait.
struct FaceSet {
    std::string_view suffix;
    // Layer divides by these, so each must be at least 1, and must not exceed the number of
    // drawings that exist.
    int eyes, noses, mouths, beards, hair;
};

struct Wardrobe {
    int helmets, hats, jackets;
};

FaceSet FacesFor(eNation nation, int seed) {
    if (nation == eNation::jap) return {"_JP", 4, 3, 3, 1, 6};
    // Takes the last three digits of the seed, so 150 of every 1000 seeds get this set.
    if (nation == eNation::us && seed % 1000 < 150) return {"_BL", 3, 3, 3, 2, 3};
    return {"", 8, 6, 5, 7, 10};
}

Wardrobe WardrobeOf(eNation nation) {
    if (nation == eNation::us) return {3, 4, 7};
    if (nation == eNation::jap) return {4, 3, 7};
    return {6, 4, 8};
}

// Folds a digit onto the drawings there are, numbered from 0: digit 7 with 3 variants gives the
// ending _01. The leading zero in the name allows for ten variants at most.
TexturePtr Layer(std::string_view part, std::string_view suffix, int digit, int variants) {
    return Texture::Find(fmt::format("PILOTS/Generator/{}{}_0{}", part, suffix, digit % variants));
}

}  // namespace

PilotPtr Pilot::Recruit(ePilotSkill skill) {
    auto pilot = std::make_shared<Pilot>();
    pilot->textureID = Random::Between(0, kLargestSeed);
    pilot->AddSkill(skill);
    return pilot;
}

std::optional<Pilot> Pilot::Parse(std::string_view text) {
    FieldReader fields(text, '|');
    Pilot pilot;
    pilot.textureID = fields.Natural();
    // Checked against the enum's range before the cast, so an unknown state fails the block.
    pilot.state = static_cast<ePilotState>(fields.Number(0, ToInt(ePilotState::wounded)));
    fields.Numbers(pilot.skills, 0, kLargestStoredLevel);
    // Older blocks end here, and their closing empty piece has always read as plane 0.
    if (fields.Left() > 0) pilot.planeBeforeHurtIdx = fields.NumberOr(0);
    if (fields.Left() > 0) pilot.pilotBeforeHurtIdx = fields.NumberOr(0);
    return fields.IfSound(pilot);
}

std::string Pilot::GetSaveString() const {
    return FieldWriter('|').Add(textureID, state, skills, planeBeforeHurtIdx, pilotBeforeHurtIdx).Text();
}

// Apart from wounds, the answer comes from the planes each time, so a change of seat needs no
// update here.
ePilotState Pilot::GetState() const {
    if (IsWounded()) return ePilotState::wounded;
    return Player::GetPlayerPlaneWithPilot(*this) ? ePilotState::inPlane : ePilotState::ready;
}

void Pilot::Hurt() {
    if (Player::basicMode) return;
    // The plane is found through the seat he holds, so this must run before he is taken out of it.
    const PlayerPlanePtr plane = Player::GetPlayerPlaneWithPilot(*this);
    planeBeforeHurtIdx = Player::GetPlaneIndex(plane.get());
    pilotBeforeHurtIdx = plane ? plane->GetPilotIndex(Player::GetPilotIndex(this)) : -1;
    state = ePilotState::wounded;
}

void Pilot::Heal() {
    state = ePilotState::ready;
    // Taking the index out clears the note, so a second call does not seat him again.
    const int planeIndex = std::exchange(planeBeforeHurtIdx, -1);
    // The planes may have become fewer since he was hurt.
    if (planeIndex < 0 || planeIndex >= Player::GetPlanesCount()) return;
    PlayerPlane& plane = *Player::Career().planes[planeIndex];
    // He returns only if that plane has such a seat and it is empty; otherwise he is ready but
    // without a plane.
    if (pilotBeforeHurtIdx < std::ssize(plane.GetPilotTypes()) && plane.GetPilotID(pilotBeforeHurtIdx) < 0) {
        plane.SetPilot(pilotBeforeHurtIdx, Player::GetPilotIndex(this));
    }
}

void Pilot::RemoveFromPlane() const {
    if (const auto plane = Player::GetPlayerPlaneWithPilot(*this)) plane->RemovePilot(Player::GetPilotIndex(this));
}

int Pilot::GetSkillsSum() const {
    return std::accumulate(skills.begin(), skills.end(), 0);
}

void Pilot::AddSkill(ePilotSkill skill) {
    // At the top level this does nothing, and the caller is not told.
    if (GetSkill(skill) < kMaxLevel) ++skills[ToInt(skill)];
}

void Pilot::BasicMode_UpgradeOneSkill() {
    // The first of equal skills wins. Levels that begin 2, 3 raise the second to 4; if the best is
    // already at 5, the skill after it is raised instead, going round from the last to the first.
    const auto best = std::ranges::max_element(skills) - skills.begin();
    AddSkill(static_cast<ePilotSkill>(skills[best] < kMaxLevel ? best : (best + 1) % std::ssize(skills)));
}

int Pilot::RecruitPrice() const {
    // Two levels of the first skill and one of the second cost 2 * 25 + 30 = 80.
    return std::inner_product(skills.begin(), skills.end(), kPricePerLevel.begin(), 0);
}

std::string Pilot::GetName() const {
    // The rank follows the highest single skill, not the sum.
    return Trl::Get(fmt::format("tRank_{}", std::ranges::max(skills))) + ' ' + PilotNames::GetName(textureID);
}

MaterialPtr Pilot::GetMaterial() const {
    // The clone is made once and kept, but its textures are set on each call, so a holder of the
    // portrait sees new wounds or skills only after another call.
    if (!portrait) {
        const MaterialPtr blank = Material::Find("PILOTS/Generator/Pilot");
        if (!blank) return nullptr;
        portrait = blank->Clone();
    }
    const eNation nation = Player::nation;
    const FaceSet faces = FacesFor(nation, textureID);
    const Wardrobe wardrobe = WardrobeOf(nation);
    const std::string uniform = '_' + Player::GetNationID();
    // For 123456, digit(1) is 6 for the eyes, digit(10) is 5 for the nose and digit(10000) is 2
    // for the dress. The sixth digit picks no layer.
    const auto digit = [this](int place) { return textureID / place % 10; };
    const int dress = digit(10000);
    // That beard is against American regulations.
    const int beard = nation == eNation::us && digit(1000) == 3 ? (textureID % 2 ? 2 : 4) : digit(1000);

    // The order decides: a bandage replaces any headgear, and a pilot with both skills wears the
    // bomber's hat. Hair shows only when he has neither.
    const auto headwear = [&] {
        if (IsWounded()) return Layer("Bandage", "", dress, 3);
        if (GetSkill(ePilotSkill::bomberPilot) > 0) return Layer("Hat", uniform, dress, wardrobe.hats);
        if (GetSkill(ePilotSkill::fighterPilot) > 0) return Layer("Helmet", uniform, dress, wardrobe.helmets);
        return Layer("Hair", faces.suffix, dress, faces.hair);
    };
    // Faces without a suffix keep the background that the blank portrait came with.
    if (!faces.suffix.empty()) {
        portrait->SetTexture("_MainTex",
                             Texture::Find(fmt::format("PILOTS/Generator/Head_background{}", faces.suffix)));
    }
    portrait->SetTexture("_MainTex2", Layer("Eyes", faces.suffix, digit(1), faces.eyes));
    portrait->SetTexture("_MainTex3", Layer("Nose", faces.suffix, digit(10), faces.noses));
    portrait->SetTexture("_MainTex4", Layer("Mouth", faces.suffix, digit(100), faces.mouths));
    portrait->SetTexture("_MainTex5", Layer("Beard", faces.suffix, beard, faces.beards));
    portrait->SetTexture("_MainTex6", headwear());
    // Hospital clothes have a single drawing, hence digit 0 of 1 variant.
    portrait->SetTexture("_MainTex7", IsWounded()
                                          ? Layer("Hospital_pyjamas", nation == eNation::jap ? uniform : "", 0, 1)
                                          : Layer("Jacket", uniform, dress, wardrobe.jackets));
    return portrait;
}

}  // namespace dovrask
