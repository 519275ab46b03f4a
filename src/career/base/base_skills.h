#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

/// Describes one base skill, and sells its next level for reputation or a token.
class SkillBuyWindow final : public LevelOffer {
public:
    static void Describe(TypeBuilder<SkillBuyWindow>& type);

    void SetSkill(eSkills chosen, const MaterialPtr& picture);

private:
    void Print() const;
    void Buy() const { Learn(false); }
    void LearnByToken() const { Learn(true); }
    void Learn(bool byToken) const;
    int Level() const { return Player::GetSkill(skill); }

    eSkills skill = eSkills::baseCosts;
};

/// One base skill with its level; a click opens it in that window.
class SkillButton final : public Component {
public:
    static void Describe(TypeBuilder<SkillButton>& type);

private:
    void LateUpdate() override { ShowLevel(progress, Player::GetSkill(skill)); }
    void Click() const;

    eSkills skill = eSkills::baseCosts;
    Ref<Renderer> icon;
    Ref<Renderer> progress;
    Ref<SkillBuyWindow> skillBuyWindow;
};

}  // namespace dovrask
