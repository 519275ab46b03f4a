#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/fwd.h"
#include "records/career_kinds.h"

namespace dovrask {

/// One member of the flying crew. A seed fixes name and face; planes seat pilots by their place in
/// `Player::Career().pilots`.
class Pilot {
public:
    /// A new face, with one level in this skill.
    static std::shared_ptr<Pilot> Recruit(ePilotSkill skill);

    static std::optional<Pilot> Parse(std::string_view text);
    std::string GetSaveString() const;

    bool IsWounded() const { return state == ePilotState::wounded; }
    ePilotState GetState() const;
    /// Remembers the seat, which the caller empties; healing takes it again if it is still free.
    void Hurt();
    void Heal();
    void RemoveFromPlane() const;

    int GetSkill(ePilotSkill skill) const { return skills[ToInt(skill)]; }
    int GetSkillsSum() const;
    void AddSkill(ePilotSkill skill);
    /// Raises the best skill, or the next one when that is mastered.
    void BasicMode_UpgradeOneSkill();
    int RecruitPrice() const;

    /// With the rank.
    std::string GetName() const;
    /// The portrait, as the pilot looks now.
    MaterialPtr GetMaterial() const;

    int textureID = 0;                       // the seed
    ePilotState state = ePilotState::ready;  // never `inPlane`, which follows from the seats
    std::array<int, ToInt(ePilotSkill::num)> skills{};
    int planeBeforeHurtIdx = -1;
    int pilotBeforeHurtIdx = -1;  // the seat in that plane

private:
    mutable MaterialPtr portrait;
};

using PilotPtr = std::shared_ptr<Pilot>;

struct PilotNames {
    /// First and family name, in the manner of the current nation.
    static std::string GetName(int nameID);
};

}  // namespace dovrask
