#pragma once

#include "engine/render/fwd.h"
#include "records/player.h"

namespace dovrask {

class Hull;

/// The career's extras: premium mode, tokens, boosters, the daily challenge, the piggy bank and the colour editor.
class Premium {
public:
    static constexpr int videoRewardRandomBoosterTimeMin = 15;
    static constexpr int rewardWithoutAdsRandomBoosterTimeMin = 30;
    static constexpr int bankRewardFromMission = 15;
    static constexpr int minimumBankValueToPurchaseWithdraw = 400;
    static constexpr int bankValueToPurchaseWithdrawReminder = 600;
    static constexpr int bankNationsExchangeCommisionPercent = 10;
    static constexpr int kamikazePlanesCnt = 4;

    static const PremiumRecord& Record() { return Player::Career().premium; }
    /// Starts today's challenge if the career in play has had none.
    static void BeginDay();

    // Premium mode, which all nations share.
    static bool IsPremiumMode();
    /// A negative number ends it.
    static void AddPremiumModeDays(int days);
    static DateTime GetPremiumModeEndDate();
    static std::string GetPremiumModeText();
    static std::string GetPremiumModeLeftTimeText(bool longFormat);
    static std::string GetTimeLeftText(int totalMinutes, bool longFormat);
    static bool IsPremiumMissionAvailable() { return Own().lastPremiumMissionDay != Today(); }
    static void FinishedPremiumMission() { Own().lastPremiumMissionDay = Today(); }

    // Tokens.
    static void AddToken(eToken type) { Own().Add(type); }
    static bool RemoveToken(eToken type);
    /// Spends a token of the base: it heals every pilot, repairs every plane, or doubles a balance, and goes only if it
    /// did. False when there was no such token or nothing for it to do; a mission token is switched, not spent.
    static bool SpendToken(eToken type);
    static int GetTokenCount(eToken type);
    static bool HasToken(eToken type) { return GetTokenCount(type) > 0; }
    static int GetAllTokensCount();
    /// Whether a mission token is switched on for the next mission.
    static bool IsUsed(eToken type);
    static void SetUsed(eToken type, bool used);
    static std::string GetTokenName(eToken type, bool addActive = true);
    static std::string GetTokenDescription(eToken type);
    static std::string GetTokenMaterialPath(eToken type);
    static MaterialPtr GetTokenMaterial(eToken type);
    /// The type id of the nation's token plane 0 to 3, or with 47 that of the kamikaze; empty for anything else.
    static std::string GetTokenPlane(int slot);
    /// One that the player could use; `num` when they have enough.
    static eToken GetRandomTokenType();

    // Boosters.
    /// A running one is made longer.
    static void AddBooster(eBooster type, int timeMin);
    static const TimedBooster* GetBooster(eBooster type);
    static bool HasBooster(eBooster type) { return GetBooster(type); }
    /// Half the price while that booster runs.
    static int HalvedBy(eBooster type, int price) { return HasBooster(type) ? price / 2 : price; }
    static std::string GetBoosterName(eBooster type);
    static std::string GetBoosterDescription(eBooster type, bool addTime);
    static std::string GetBoosterTimeText(eBooster type, bool longFormat);
    static MaterialPtr GetBoosterMaterial(eBooster type);
    /// `num` when none is to be given.
    static eBooster GetRandomBoosterType();

    // The daily challenge.
    static bool IsActiveDC() { return Own().challenge.type != eDailyChallenge::none && !CanStartNewDC(); }
    static bool IsFinishedDC() { return IsActiveDC() && Own().challenge.progress >= Own().challenge.goal; }
    static bool CanStartNewDC() { return Own().challenge.day != Today(); }
    /// Above 1 once the goal is passed.
    static float GetDCProgress();
    static int GetDCReward() { return Own().challenge.reward; }
    static std::string GetDCText();
    static void StartRandomDC();
    static void StartDC(eDailyChallenge type);
    static void FinishDC();
    static void CloseDC() { Own().challenge.type = eDailyChallenge::none; }
    static void DevTestResetDailyChallange() { Own().challenge = {.finished = Own().challenge.finished}; }

    // What counts towards it.
    static void HullDestroyed(const Hull& hull);
    static void EndMission(bool solo);
    static void MakeUpgrade() { Count(eDailyChallenge::makeUpgrades); }
    static void LearnSkill() { Count(eDailyChallenge::learnSkills); }
    static void BuildStructure() { Count(eDailyChallenge::buildStructures); }

    // The piggy bank.
    static int GetBankValue() { return Own().bank; }
    static void AddGoldToBank(int addVal);
    static void WithdrawGoldFromTheBank();

    /// 0 locked, 1 some of the colours, 2 all.
    static int GetColorEditorLevel();
    static void SetColorEditorLevel(int level) { Own().colorEditorLevel = level; }

private:
    static int Today() { return Clock::Local().DayOfYear(); }
    static void Count(eDailyChallenge deed);

    static PremiumRecord& Own() { return Player::Career().premium; }
};

}  // namespace dovrask
