/*
 * Shows one pilot's skills and sells training in them. Open stores the pilot before anything is
 * printed, and each button finds the window among its parents to read that pilot, so Print must
 * not run before the first Open.
 */
#include "career/crew/training.h"

#include "career/base/orders.h"
#include "career/hangar/plane_sheet.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {

void TrainWindow::Describe(TypeBuilder<TrainWindow>& type) {
    type.Field("tn", &TrainWindow::tn).Field("portrait", &TrainWindow::portrait).Needed();
}

void TrainWindow::Open(PilotPtr trainee) {
    pilot = std::move(trainee);
    object().SetActive(true);
    Print();
}

void TrainWindow::Print() const {
    SetText(tn, pilot->GetName());
    if (const MaterialPtr face = pilot->GetMaterial()) portrait->SetMaterial(face);
    for (const TrainButton* button : object().GetAllInChildren<TrainButton>()) button->Print();
}

void TrainButton::Describe(TypeBuilder<TrainButton>& type) {
    type.Field("skill", &TrainButton::skill)
        .Field("progress", &TrainButton::progress)
        .Field("tmD", &TrainButton::tmD)
        .Field("tmP", &TrainButton::tmP)
        .Needed()
        .Field("buyButton", &TrainButton::buyButton)
        .Method("Train", &TrainButton::Train);
}

void TrainButton::Print() const {
    // The level is read afresh on each print and drives the text, the bar, the price and whether
    // the buy button shows. At kMaxLevel the button is hidden.
    const int level = Window().Trainee().GetSkill(skill);
    SetText(tmD,
            Trl::Get(fmt::format("tSkill_{}_D", ToInt(skill))) + ' ' + PlaneSheet::GetSkillValueText(skill, level));
    ShowLevel(progress, level);
    tmP->Show(Prices::Training(level));
    SetActive(buyButton, level < kMaxLevel);
}

void TrainButton::Train() const {
    if (const eShortage shortage = Orders::Train(Window().Trainee(), skill); shortage != eShortage::none)
        return RefusePrice(shortage);
    Radio::Message(eRadio::pilotTrained);
    // Reprints the whole window, so that the new level, its price and the button agree. The pilot
    // list needs no call, as its tags refresh themselves in LateUpdate.
    Window().Print();
}

}  // namespace dovrask
