/*
 * Runs the reports that meet the player at the base, as routines started with their components.
 * Each waits for a quiet moment and ends silently if Player has nothing to tell; otherwise it
 * opens a message box, in most cases with a radio message. The arguments to QuietMoment rise from
 * 1.1 to 1.4 in the order spilt fuel, damaged planes, wounded pilots, fuel offer.
 */
#include "career/base/staff.h"

#include "career/base/base_parts.h"
#include "career/base/message_box.h"
#include "career/base/orders.h"
#include "engine/core/random.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "missions/tutorial/tutorial.h"
#include "records/premium.h"

namespace dovrask {
namespace {

bool HasLosses() {
    return Player::advancedMode && Tutorial::IsFinished();
}

}  // namespace

Routine Quartermaster::Report() {
    co_await Frames(3);
    // Read before the spill, because the payment is found as a difference: 500 before and 520
    // after means 20 paid.
    const int goldBefore = Player::GetGold();
    const int spilt = Player::SpillSurplusFuel();
    if (spilt == 0) co_return;
    // The gold that the other squadron pays is told, or it would come from nowhere.
    const int paid = Player::GetGold() - goldBefore;
    co_await QuietMoment(1.1f);
    Radio::MessageBase("TooMuchFuel");
    MessageBox::Show(paid > 0 ? Trl::GetFormat("t_TooMuchFuelPaid", spilt, paid)
                              : Trl::GetFormat("t_TooMuchFuel", spilt));
}

void Mechanic::WhenStarted() {
    if (HasLosses()) Run(Report());
    if (Player::advancedMode && Player::Career().finishedMissions > 4) Run(OfferToSellFuel());
}

Routine Mechanic::Report() {
    co_await QuietMoment(1.2f);
    const int damaged = Player::GetDamagedPlanesCount();
    // The flag is tested first so that it is cleared even when planes are damaged. Left set, it
    // would bring the report that all planes are well on a later return without a mission.
    if (!std::exchange(missionFinished, false) && damaged == 0) co_return;
    constexpr std::string_view kReports[] = {"MechanicAllPlanesOK", "MechanicPlaneDamaged", "MechanicPlanesDamaged"};
    const std::string_view report = kReports[std::min(damaged, 2)];
    Radio::Stop();
    Radio::MessageBase(report);
    MessageBox::ShowMechanic(Trl::Get(fmt::format("t_{}", report)));
}

Routine Mechanic::OfferToSellFuel() {
    co_await QuietMoment(1.4f);
    const std::optional<Orders::FuelSale> offer = Orders::FuelSaleOffer();
    if (Random::Range(0, 4) != 0 || !offer) co_return;

    MessageBox::ShowMechanicYesNo(Trl::GetFormat("t_MechanicSellFuelQuestion", offer->fuel, offer->gold));
    // The answer is read only after the box has closed. The offer stays in the routine meanwhile,
    // so the sale uses the figures that the player was asked about.
    co_await MessageBox::Closed();
    if (MessageBox::yes) Orders::SellFuel(*offer);
}

Routine Nurse::Report() {
    if (!HasLosses()) co_return;
    co_await QuietMoment(1.3f);
    const int wounded = Player::GetWoundedPilotsCount();
    if (wounded == 0) co_return;
    if (Premium::HasBooster(eBooster::surgeon)) {
        Player::HealAll();
        Radio::MessageBase("NurseSurgeon");
        MessageBox::ShowNurse(Trl::Get("t_NurseSurgeon"));
    } else {
        const std::string_view report = wounded == 1 ? "NursePilotWounded" : "NursePilotsWounded";
        Radio::Stop();
        Radio::MessageBase(report);
        MessageBox::ShowNurse(Trl::Get(fmt::format("t_{}", report)));
    }
}

}  // namespace dovrask
