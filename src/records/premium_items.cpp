/*
 * Keeps the career's stock of tokens and boosters, names and pictures them, and picks random ones
 * to give away. Base tokens take effect through SpendToken and are then removed, while mission
 * tokens have a switch, reached through CareerCalls, that is only turned on or off here. Boosters
 * are timed: GetBooster finds one that is still running, and the other booster methods build on
 * it. The random picks look first at wounded pilots and damaged planes, then draw.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/language/trl.h"
#include "records/career_calls.h"
#include "records/picture.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

// The rows follow the numeric values of eNation and the columns are the slots 0 to 3, so a new
// nation needs its row at the matching place.
constexpr std::string_view kTokenPlanes[][4] = {
    {"As__F6F_Hellcat", "As__P51_Mustang", "As__F4U_Corsair", "Ab__B25_Mitchell"},
    {"Ef__Spitfire_IX", "Es__Tempest", "Eb__Wellington", "Eb__Lancaster"},
    {"Rs__Lagg3", "Rs__La_5FN", "Rs__IL2M", "Rb__PE2"},
    {"Gs__BF110", "Gs__Me262", "Gs__Do335", "Gb__He111"},
    {"Jf__Ki45", "Js__Ki61", "Jf__A6M", "Jb__G4M"},
};

constexpr int kFewCasualties = 2;

// Relies on the order of the enum: whatever stands after the marker is a mission token.
bool IsMissionToken(eToken type) {
    return type > eToken::_missionTokens;
}

bool* SwitchOf(eToken type) {
    // Base tokens have no switch. The null makes IsUsed answer false and SetUsed do nothing.
    return IsMissionToken(type) ? CareerCalls::tokenSwitch(type) : nullptr;
}

std::string TextKeyOf(eToken type) {
    if (!IsMissionToken(type)) return fmt::format("tToken_{}", ToInt(type));
    // Mission tokens have a text for each nation, except the kamikaze, which uses the Japanese one
    // whoever plays.
    return fmt::format("tToken_{}_{}", ToInt(type), type == eToken::useKamikaze ? "JP" : Player::GetNationID());
}

eToken DrawToken() {
    using enum eToken;
    // The order matters: basic mode draws from the last 7 of these 14, from callBombers on, and so
    // never gets a token for healing, repair, doubling, upgrades or skills.
    static constexpr std::array kTokens{healAll,   fixAll,     doubleSilver, doubleFuel,   doubleGold,
                                        upgrade,   learnSkill, callBombers,  callFighters, usePlane1,
                                        usePlane2, usePlane3,  usePlane4,    useKamikaze};
    const auto pool = std::span(kTokens).last(Player::basicMode ? 7 : kTokens.size());
    eToken token = Random::Pick(pool);
    // A type held twice or more is drawn again, at most two times, so the result can still be one
    // that the player has plenty of. GetRandomTokenType makes the final check.
    for (int redraws = 2; redraws > 0 && Premium::GetTokenCount(token) >= 2; --redraws) token = Random::Pick(pool);
    // Only Japan keeps the kamikaze; other nations get a plane token in its place.
    return token == useKamikaze && Player::nation != eNation::jap ? usePlane2 : token;
}

/// Doubling is only given away while the balance is small, and one at a time.
eToken WithoutWindfalls(eToken token) {
    using enum eToken;
    const bool owned = Premium::HasToken(token);
    // With 501 silver the token becomes callBombers. With 500 or less it stays, unless one is
    // already held, and then it becomes upgrade. Fuel and gold follow the same pattern with their
    // own limits.
    if (token == doubleSilver) return Player::GetSilver() > 500 ? callBombers : owned ? upgrade : token;
    if (token == doubleFuel) return Player::GetFuel() > 1500 ? callFighters : owned ? fixAll : token;
    if (token == doubleGold) return Player::GetGold() > 50 ? fixAll : owned ? usePlane1 : token;
    return token;
}

}  // namespace

// The slot is overwritten with `none`, not erased, so the list keeps its length and the other
// tokens their places. Only the first match goes.
bool Premium::RemoveToken(eToken type) {
    const auto slot = std::ranges::find(Own().tokens, type);
    if (slot == Own().tokens.end()) return false;
    *slot = eToken::none;
    return true;
}

bool Premium::SpendToken(eToken type) {
    if (IsMissionToken(type) || !HasToken(type)) return false;
    bool done = true;
    switch (type) {
        case eToken::healAll: done = Player::HealAll(); break;
        case eToken::fixAll: done = Player::FixAll(); break;
        // Adding the balance to itself is the doubling: 300 silver become 600.
        case eToken::doubleSilver: Player::AddSilver(Player::GetSilver()); break;
        case eToken::doubleFuel: Player::AddFuelIfPossible(Player::GetFuel()); break;
        case eToken::doubleGold: Player::AddGold(Player::GetGold()); break;
        // Base tokens without a case here, such as upgrade and learnSkill, are refused and stay in
        // stock.
        default: done = false;
    }
    if (done) RemoveToken(type);
    return done;
}

int Premium::GetTokenCount(eToken type) {
    return static_cast<int>(std::ranges::count(Own().tokens, type));
}

int Premium::GetAllTokensCount() {
    // Emptied slots still count in the size: 5 entries with 2 of them `none` are 3 tokens.
    return static_cast<int>(Own().tokens.size()) - GetTokenCount(eToken::none);
}

bool Premium::IsUsed(eToken type) {
    const bool* used = SwitchOf(type);
    return used && *used;
}

void Premium::SetUsed(eToken type, bool used) {
    if (bool* flag = SwitchOf(type)) *flag = used;
}

std::string Premium::GetTokenName(eToken type, bool addActive) {
    const std::string name = Trl::Get(TextKeyOf(type));
    return addActive && IsUsed(type) ? name + "  -  " + Trl::Get("tTokenActive") : name;
}

std::string Premium::GetTokenDescription(eToken type) {
    return Trl::Get(TextKeyOf(type) + "_D");
}

std::string Premium::GetTokenMaterialPath(eToken type) {
    // Mission tokens have a picture for each nation; base tokens share one among all nations.
    return fmt::format("TOKENS/Token_{}{}", ToInt(type), IsMissionToken(type) ? '_' + Player::GetNationID() : "");
}

MaterialPtr Premium::GetTokenMaterial(eToken type) {
    return PictureOf(GetTokenMaterialPath(type));
}

std::string Premium::GetTokenPlane(int slot) {
    // Asked first, because the kamikaze's number lies outside the slots of the table.
    if (slot == ToInt(eToken::useKamikaze)) return "Jf__Ki43_Kamikaze";
    if (slot >= 0 && slot < 4 && Player::nation < eNation::num)
        return std::string(kTokenPlanes[ToInt(Player::nation)][slot]);
    Log::Error("There is no token plane {} for nation {}", slot, ToInt(Player::nation));
    return "";
}

eToken Premium::GetRandomTokenType() {
    if (Player::advancedMode) {
        // Needs come before chance: from 3 wounded pilots on, the healing token is given without a
        // draw, unless one is in stock. Repair follows by the same rule, so with both needs open
        // healing wins.
        if (Player::GetWoundedPilotsCount() > kFewCasualties && !HasToken(eToken::healAll)) return eToken::healAll;
        if (Player::GetDamagedPlanesCount() > kFewCasualties && !HasToken(eToken::fixAll)) return eToken::fixAll;
    }
    const eToken token = WithoutWindfalls(DrawToken());
    // The stock is checked on the final type, after the replacements. Advanced mode gives no more
    // from 2 held, basic mode from 3.
    return GetTokenCount(token) > (Player::advancedMode ? 1 : 2) ? eToken::num : token;
}

void Premium::AddBooster(eBooster type, int timeMin) {
    Log::Info("Addbooster {}", NameOf(type));
    if (auto* running = const_cast<TimedBooster*>(GetBooster(type))) {
        // The start stays and only the length grows: a booster of 30 minutes with 10 left, given
        // 15 more, has a length of 45 and 25 left.
        running->time += timeMin;
        return;
    }
    const DateTime now = Clock::Local();
    // Reached also when an older booster of this type has expired, as GetBooster passes over it;
    // the new one starts from now.
    Own().Add(TimedBooster{type, now.minute, now.hour, now.day, timeMin});
}

// The pointer leads into the career's own record, which is how AddBooster can lengthen the entry
// in place.
const TimedBooster* Premium::GetBooster(eBooster type) {
    for (const TimedBooster& booster : Own().boosters) {
        if (booster.type == type && !booster.Expired()) return &booster;
    }
    return nullptr;
}

std::string Premium::GetBoosterName(eBooster type) {
    return Trl::Get(fmt::format("tBooster_{}", ToInt(type)));
}

std::string Premium::GetBoosterDescription(eBooster type, bool addTime) {
    std::string description = Trl::Get(fmt::format("tBooster_{}_D", ToInt(type)));
    if (!addTime || !HasBooster(type)) return description;
    return fmt::format("{}\n{}: {}", description, Trl::Get("tRemainingTime"), GetBoosterTimeText(type, true));
}

std::string Premium::GetBoosterTimeText(eBooster type, bool longFormat) {
    const TimedBooster* booster = GetBooster(type);
    return booster ? GetTimeLeftText(booster->TimeToEnd(), longFormat) : "";
}

MaterialPtr Premium::GetBoosterMaterial(eBooster type) {
    return PictureOf(fmt::format("TOKENS/Booster_{}", ToInt(type)));
}

eBooster Premium::GetRandomBoosterType() {
    if (Player::GetWoundedPilotsCount() > kFewCasualties && !HasBooster(eBooster::surgeon)) return eBooster::surgeon;
    if (Player::GetDamagedPlanesCount() > kFewCasualties && !HasBooster(eBooster::mechanic)) return eBooster::mechanic;
    for (int draws = 5; draws > 0; --draws) {
        const auto type = static_cast<eBooster>(Random::Range(1, ToInt(eBooster::num)));
        // A type that is already running costs one of the five draws. The merchant before the end
        // of the tutorial ends the search at once with `num`, without another draw.
        if (!HasBooster(type)) return type == eBooster::merchant && !CareerCalls::tutorialDone() ? eBooster::num : type;
    }
    return eBooster::num;
}

}  // namespace dovrask
