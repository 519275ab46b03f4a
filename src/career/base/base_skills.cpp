/*
 * Shows the base skills and sells their next levels. A click on a SkillButton hands its skill and
 * its icon's material to the SkillBuyWindow, which prints the texts, level and price; buying goes
 * through Orders::LearnSkill.
 */
#include "career/base/base_skills.h"

#include "career/base/orders.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "ui/text/set_text.h"

namespace dovrask {

void SkillBuyWindow::Describe(TypeBuilder<SkillBuyWindow>& type) {
    type.Extends<LevelOffer>().Method("Buy", &SkillBuyWindow::Buy).Method("BuyByToken", &SkillBuyWindow::LearnByToken);
}

// The skill is stored first, as Print takes its texts, level and price from it.
void SkillBuyWindow::SetSkill(eSkills chosen, const MaterialPtr& picture) {
    skill = chosen;
    Open(picture);
    Print();
}

void SkillBuyWindow::Print() const {
    SetText(tm, Trl::Get(fmt::format("tSkillB_{}", ToInt(skill))));
    SetText(tmD, Trl::Get(PaidVariant(fmt::format("tSkillB_{}_D", ToInt(skill)))));
    ShowOffer(Level(), Prices::BaseSkill(Level()), Level() < kMaxLevel, eToken::learnSkill);
}

// A shortage leaves the window as it was. After a success Print reads the level afresh, so
// reaching kMaxLevel takes both buttons away.
void SkillBuyWindow::Learn(bool byToken) const {
    if (const eShortage shortage = Orders::LearnSkill(skill, byToken); shortage != eShortage::none)
        return RefusePrice(shortage);
    MissionGenerator::PrintS();
    Print();
}

void SkillButton::Describe(TypeBuilder<SkillButton>& type) {
    type.Field("skill", &SkillButton::skill)
        .Field("icon", &SkillButton::icon)
        .Field("progress", &SkillButton::progress)
        .Field("skillBuyWindow", &SkillButton::skillBuyWindow)
        .Method("Click", &SkillButton::Click);
}

void SkillButton::Click() const {
    if (skillBuyWindow && icon) skillBuyWindow->SetSkill(skill, icon->GetMaterial());
}

}  // namespace dovrask
