/*
 * Holds what the base's windows share: bars, wording for the paid edition, refusals, a price
 * label, an offer of a level and a list of copies. A failed order's shortage goes to Refuse or
 * RefusePrice, which choose the radio line and the box. LevelOffer passes its price to a
 * PriceLabel, which compares it with the player's cash at every LateUpdate, so the colour follows
 * spending without a call from the window.
 */
#include "career/base/base_parts.h"

#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/translate.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "records/premium.h"
#include "ui/fade.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {

// Changes the alpha alone and keeps the bar's own tint. The share is not clamped here; ShowLevel
// gives 1 at kMaxLevel.
void ShowFill(Renderer* bar, float share) {
    if (!bar) return;
    Material& material = bar->OwnMaterial();
    material.SetColor("_Color", material.GetColor("_Color").WithAlpha(share));
}

void ShowPaidWording(TextMesh* label, std::string_view key) {
    if (!label || !Platform::paidGame()) return;
    // Through the label's own translation, so that it keeps the wording when the language changes.
    if (auto* translation = label->object().Get<Translate>()) {
        translation->oryginalText = key;
        translation->TranslateText();
    } else {
        SetText(label, Trl::Get(key));
    }
}

// In the paid edition "tSkillB_0_D" becomes "tSkillB_0_D_paid", but only if that text exists;
// otherwise the key comes back unchanged.
std::string PaidVariant(std::string key) {
    if (Platform::paidGame() && Trl::Has(key + "_paid")) key += "_paid";
    return key;
}

// The key must begin with "t_", for its first two characters are cut off to name the radio line:
// "t_NoPilots" plays "NoPilots". The box takes the whole key.
void Refuse(std::string_view key) {
    Radio::MessageBase(key.substr(std::string_view("t_").size()));
    MessageBox::Show(Trl::Get(key));
}

void Refuse(eShortage shortage) {
    switch (shortage) {
        case eShortage::none: return;
        case eShortage::gold: Radio::MessageBase("NoGold"); return MessageBox::ShowGoldInApp(Trl::Get("t_NoGold"));
        case eShortage::silver:
            Radio::MessageBase("NoSilverl");  // the exchange's own line
            return MessageBox::Show(Trl::Get("t_NoSilver"));
        // Shown without a radio line, unlike the cases round it.
        case eShortage::exp: return MessageBox::Show(Trl::Get("t_NotEnoughReputationForSilver"));
        case eShortage::fuelStorage: return Refuse("t_NoStorageForFuel");
        case eShortage::hangars: return Refuse("t_NotEnoughHangars");
        case eShortage::barracks: return Refuse("t_NotEnoughBarracks");
        case eShortage::crew: return Refuse("t_NoPilots");
        // The mechanic says the first two, as he knows the plane; no offer is shown for the others.
        case eShortage::workshops:
        case eShortage::fuel:
        case eShortage::token:
        case eShortage::topLevel:
        case eShortage::notForSale: return;
    }
}

// Words gold, silver and reputation as a price that is too high, and leaves the rest to Refuse,
// where none does nothing. Silver shows the same text as there but plays "NoSilver".
void RefusePrice(eShortage shortage) {
    switch (shortage) {
        case eShortage::gold:
            Radio::MessageBase("NotEnoughGold");
            return MessageBox::ShowGoldInApp(Trl::Get("t_NotEnoughGold"));
        case eShortage::silver: return Refuse("t_NoSilver");
        case eShortage::exp: return Refuse("t_NotEnoughReputation");
        default: return Refuse(shortage);
    }
}

// The check for boxes and windows comes after the delay, so one that opens during it is waited out
// too. The delay does not start again once they close.
Routine QuietMoment(float delay) {
    co_await Until([] { return !Fade::IsFadingIn(); });
    co_await Seconds(delay);
    co_await Until([] { return !MessageBox::IsOpen() && !BaseMenu::IsOpenedAnyBaseWindow(); });
}

void PriceLabel::Describe(TypeBuilder<PriceLabel>& type) {
    type.Field("text", &PriceLabel::text)
        .Needed()
        .Field("icon", &PriceLabel::icon)
        .Needed()
        .Field("affordable", &PriceLabel::affordable)
        .Field("tooDear", &PriceLabel::tooDear);
}

void PriceLabel::Show(const Price& shown) {
    price = shown;
    SetText(text, std::to_string(price.amount));
    icon->OwnMaterial().SetTexture("_MainTex", Texture::Find(fmt::format("Currency/{}", NameOf(price.currency))));
    // Colours the amount at once, so that it does not show the last price's colour until the next
    // LateUpdate.
    LateUpdate();
}

void PriceLabel::ShowFree() {
    Show({});
    // Has to follow Show, which writes the amount as a number. LateUpdate touches only the colour,
    // so the wording stays.
    SetText(text, Trl::Get("tPlanePriceFree"));
}

void PriceLabel::LateUpdate() {
    // Having exactly the amount is enough: 100 in cash pays a price of 100, and 99 does not.
    text->color = Player::GetCash(price.currency) >= price.amount ? affordable : tooDear;
}

void LevelOffer::Describe(TypeBuilder<LevelOffer>& type) {
    type.Field("icon", &LevelOffer::icon)
        .Needed()
        .Field("progress", &LevelOffer::progress)
        .Field("tm", &LevelOffer::tm)
        .Field("tmD", &LevelOffer::tmD)
        .Field("tmP", &LevelOffer::tmP)
        .Needed()
        .Field("buyButton", &LevelOffer::buyButton)
        .Field("tokenButton", &LevelOffer::tokenButton);
}

void LevelOffer::Open(const MaterialPtr& picture) const {
    icon->SetMaterial(picture);
    object().SetActive(true);
}

// The level is the one already held, and the price is for the one after it. When nothing is for
// sale both buttons go, though the price is still written; the token's button also needs a token
// in hand.
void LevelOffer::ShowOffer(int level, const Price& price, bool forSale, eToken token) const {
    ShowLevel(progress, level);
    tmP->Show(price);
    SetActive(buyButton, forSale);
    SetActive(tokenButton, forSale && Premium::HasToken(token));
}

void Entries::Clear() {
    // The list is emptied before the loop, so Count is already 0 while the old entries are
    // switched off. Entries destroyed elsewhere have become null and are skipped.
    for (Object* entry : std::exchange(made, {})) {
        if (!entry) continue;
        entry->SetActive(false);
        entry->Destroy();
    }
}

// The copy shares the pattern's parent, and its place is counted from the pattern's, with z
// unchanged. The name uses the count before the entry is added, so copies of "Row" are "Row0",
// "Row1" and so on. NextCell must likewise be asked before Add: with 3 columns and 4 entries it
// gives one step right and one down.
Object& Entries::Add(const Object& pattern, const Vec2& offset) {
    Object& entry = pattern.Copy({.parent = pattern.Parent()});
    entry.SetName(fmt::format("{}{}", pattern.Name(), Count()));
    entry.transform().SetLocalPosition(pattern.transform().LocalPosition() + Vec3(offset, 0));
    // The pattern is hidden, and its copy would be too.
    entry.SetActive(true);
    made.emplace_back(entry);
    NoteContentsChanged(entry);
    return entry;
}

}  // namespace dovrask
