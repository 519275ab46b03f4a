/*
 * Lists the held tokens, explains the one that is clicked, and spends or switches it. A click on a
 * TokenTag goes up to Tokens::Pick, which hands an unused token to TokenWindow; the window's
 * button comes back to Tokens::Use, while a token in use goes there directly. Premium holds the
 * tokens and their state, so Use changes them there, saves the player and builds the list again.
 * BoosterTag stands apart and follows Premium frame by frame.
 */
#include "career/rewards/tokens.h"

#include "career/base/message_box.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "records/premium.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr Color kInUse{0.7f, 1, 0.8f};

// Relies on the order of eToken: whatever is declared after the _missionTokens marker counts as a
// mission token, the marker itself does not.
bool IsForMission(eToken token) {
    return token > eToken::_missionTokens;
}

/// The nurse and the mechanic say what their tokens did, or that there was nothing to do.
void Announce(eToken token, bool done) {
    if (token == eToken::healAll) {
        MessageBox::ShowNurse(Trl::Get(done ? "t_NursePilotsHealed" : "t_NurseNoWoundedPilots"));
    } else if (token == eToken::fixAll) {
        MessageBox::ShowMechanic(Trl::Get(done ? "t_MechanicAllPlanesRepaired" : "t_MechanicNoDamagedPlanesToRepair"));
    }
}

}  // namespace

void Tokens::Describe(TypeBuilder<Tokens>& type) {
    type.Field("missionWindow", &Tokens::missionWindow)
        .Field("tokenGO", &Tokens::tokenGO)
        .Needed()
        .Field("offsetY", &Tokens::offsetY)
        .Field("textTokens", &Tokens::textTokens)
        .Field("textNoTokens", &Tokens::textNoTokens)
        .Field("window", &Tokens::window)
        .Needed()
        .Field("addToken", &Tokens::addToken)
        .Field("addBooster", &Tokens::addBooster)
        .Field("dailyChallenge", &Tokens::dailyChallenge);
}

void Tokens::WhenEnabled() {
    ShowPaidWording(textTokens, missionWindow ? "tMissionTokens_paid" : "tTokens_paid");
    if (textNoTokens) {
        ShowPaidWording(textNoTokens->Get<TextMesh>(), missionWindow ? "tNoTokensInfo_paid" : "tNoTokensBaseInfo_paid");
    }
    Rebuild();
}

void Tokens::Update() {
    constexpr int kTesterBoosterMinutes = 15;
    // The exchange puts the field back to none in the same step, so a value set by hand acts in
    // one frame and not again in the next.
    if (const eToken token = std::exchange(addToken, eToken::none); token != eToken::none) {
        Premium::AddToken(token);
        Rebuild();
    }
    if (const eBooster booster = std::exchange(addBooster, eBooster::none); booster != eBooster::none)
        Premium::AddBooster(booster, kTesterBoosterMinutes);
    if (const eDailyChallenge deed = std::exchange(dailyChallenge, eDailyChallenge::none);
        deed != eDailyChallenge::none)
        Premium::StartDC(deed);
}

void Tokens::Rebuild() {
    entries.Clear();
    for (const Enumerator& kind : TableOf<eToken>().All()) {
        const eToken token{kind.value};
        // The comparison picks the half that belongs to this list: with missionWindow set, tokens
        // above the marker pass, without it the others do.
        if (token == eToken::none || IsForMission(token) != missionWindow || !Premium::HasToken(token)) continue;
        entries.Add(*tokenGO, entries.NextCell(1, {0, offsetY})).Get<TokenTag>()->SetupToken(token);
    }
    SetActive(textNoTokens, entries.Count() == 0);
}

void Tokens::Pick(eToken token) {
    Premium::IsUsed(token) ? Use(token) : window->Show(token, *this);
}

void Tokens::Use(eToken token) {
    // A mission token is only switched here; settling the mission takes it.
    if (IsForMission(token)) {
        Premium::SetUsed(token, !Premium::IsUsed(token));
    } else if (Premium::HasToken(token)) {
        // The result of the spending chooses the wording: on false the nurse or the mechanic says
        // that there was nothing to do. Other tokens are spent without a word.
        Announce(token, Premium::SpendToken(token));
    }
    Player::Save();
    // Needed after a mere switch as well, because the colour of a token in use is set when its
    // entry is made.
    Rebuild();
    object().GetInParents<ControllerSelectionWindow>()->OnChangedContents();
}

void TokenTag::Describe(TypeBuilder<TokenTag>& type) {
    type.Field("icon", &TokenTag::icon).Needed().Field("tm", &TokenTag::tm).Needed().Method("Click", &TokenTag::Click);
}

void TokenTag::SetupToken(eToken shown) {
    token = shown;
    ShowMaterial(icon->object(), Premium::GetTokenMaterial(token));
    SetText(tm, fmt::format("{}x {}", Premium::GetTokenCount(token), Premium::GetTokenName(token)));
    if (Premium::IsUsed(token)) tm->color = kInUse;
}

void TokenWindow::Describe(TypeBuilder<TokenWindow>& type) {
    type.Field("icon", &TokenWindow::icon)
        .Needed()
        .Field("tm", &TokenWindow::tm)
        .Needed()
        .Field("tmD", &TokenWindow::tmD)
        .Field("useButton", &TokenWindow::useButton)
        .Method("Use", &TokenWindow::Use);
}

void TokenWindow::Show(eToken shown, Tokens& list) {
    token = shown;
    owner = list;
    // Two groups get the use button: tokens below _currencyTokens, and mission tokens. One from
    // _currencyTokens upwards that is no mission token is explained without it.
    Open(Premium::GetTokenMaterial(token), Premium::GetTokenName(token), Premium::GetTokenDescription(token),
         token < eToken::_currencyTokens || IsForMission(token));
}

void TokenWindow::Show(eBooster booster) {
    Open(Premium::GetBoosterMaterial(booster), Premium::GetBoosterName(booster),
         Premium::GetBoosterDescription(booster, true), false);
}

void TokenWindow::ShowInfo(eToken shown) {
    token = shown;
    // Lets go of the list from an earlier Show, so that Use would do no more than close the
    // window.
    owner = {};
    Open(Premium::GetTokenMaterial(token), Premium::GetTokenName(token), Premium::GetTokenDescription(token), false);
}

void TokenWindow::Open(const MaterialPtr& picture, std::string name, std::string description, bool usable) const {
    object().SetActive(true);
    icon->SetMaterial(picture);
    SetText(tm, std::move(name));
    SetText(tmD, std::move(description));
    SetActive(useButton, usable);
}

void TokenWindow::Use() const {
    // Closed first, so that a message box opened by Tokens::Use does not come up while the
    // explanation is still showing.
    object().SetActive(false);
    if (owner) owner->Use(token);
}

void BoosterTag::Describe(TypeBuilder<BoosterTag>& type) {
    type.Field("booster", &BoosterTag::booster)
        .Field("button", &BoosterTag::button)
        .Field("tm", &BoosterTag::tm)
        .Needed()
        .Field("window", &BoosterTag::window)
        .Needed()
        .Method("Explain", &BoosterTag::Explain);
}

void BoosterTag::Update() {
    button->SetActive(Premium::HasBooster(booster));
    // The time is asked for while the booster runs; once it has run out, the button is hidden and
    // the old text stays in it unseen.
    if (button->IsActiveSelf()) tm->text = Premium::GetBoosterTimeText(booster, false);
}

}  // namespace dovrask
