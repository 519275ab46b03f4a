/*
 * Fills the texts of two windows when they are enabled, and shows one message about a well-filled
 * bank. BankWindow and PremiumModeWindow read Premium afresh in WhenEnabled and keep no figures of
 * their own, so a change made while one is open shows at the next call; BankWindow also offers
 * that call as Refresh. BankReminder runs apart from both as a routine that waits for a quiet
 * moment before it looks at the bank.
 */
#include "career/rewards/premium_windows.h"

#include <set>

#include "career/base/base_parts.h"
#include "career/base/message_box.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "missions/tutorial/tutorial.h"
#include "records/premium.h"
#include "ui/text/set_text.h"

namespace dovrask {

void BankWindow::Describe(TypeBuilder<BankWindow>& type) {
    type.Field("premiumBankDescription", &BankWindow::premiumBankDescription)
        .Field("withdrawButton", &BankWindow::withdrawButton)
        .Method("Refresh", &BankWindow::WhenEnabled);
}

void BankWindow::WhenEnabled() {
    std::string text = Trl::Get("tBank_D") + '\n' +
                       Trl::GetFormat("tBank_DepositsMinWithdrawValue", Premium::minimumBankValueToPurchaseWithdraw);
    if (Premium::GetBankValue() > 0) text += '\n' + Trl::GetFormat("tBank_DepositsValue", Premium::GetBankValue());
    SetText(premiumBankDescription, text);
    SetActive(withdrawButton, Premium::GetBankValue() >= Premium::minimumBankValueToPurchaseWithdraw);
}

Routine BankReminder::Remind() {
    static std::set<eNation> reminded;
    if (!Platform::useIAP() || Platform::inappsForGold || !Tutorial::IsFinished()) co_return;
    co_await QuietMoment(1.5f);
    // The insert stands last because it has an effect: with the bank at or below the reminder
    // value, && stops before it, and the nation's one reminder is not used up. A nation already in
    // the set gives false.
    if (Premium::GetBankValue() > Premium::bankValueToPurchaseWithdrawReminder &&
        reminded.insert(Player::nation).second) {
        MessageBox::Show(Trl::GetFormat("tBank_withdraw_remind", Premium::GetBankValue()));
    }
}

void PremiumModeWindow::Describe(TypeBuilder<PremiumModeWindow>& type) {
    type.Field("tm", &PremiumModeWindow::tm);
}

void PremiumModeWindow::WhenEnabled() {
    SetText(tm, Premium::GetPremiumModeText());
}

}  // namespace dovrask
