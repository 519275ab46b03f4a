#pragma once

#include "records/player.h"
#include "records/prices.h"

namespace dovrask {

/// What the player orders at the base, as the career's rules alone: each is done whole or not at all, and says what
/// was short. The windows only ask and tell.
struct Orders {
    /// A plane of the shop, delivered in that livery. Basic mode builds what the plane needs before the hangars are
    /// counted, so it never runs out of room.
    static eShortage BuyPlane(std::string_view id, int livery);
    static eShortage Repair(PlayerPlane& plane);
    /// In advanced mode the fuel must last for every plane that is set to fly.
    static eShortage SetToFly(PlayerPlane& plane);
    /// The fuel that the planes set to fly, with this one among them, would burn beyond what the tanks hold.
    static int FuelShortfall(PlayerPlane& joining);
    /// Makes it the plane that the player flies, or none if it was. There is never more than one.
    static void SwitchDefaultPlane(const PlayerPlane& plane);
    /// While it is a lesson, the tutorial pays what the player cannot.
    static eShortage Recruit(PilotPtr pilot, bool lesson);

    // The next level of something, for its price or for a token.
    static eShortage Upgrade(PlayerPlane& plane, eUpgrade upgrade, bool byToken);
    static eShortage Train(Pilot& pilot, ePilotSkill skill);
    static eShortage LearnSkill(eSkills skill, bool byToken);
    static eShortage UnlockColorEditor(int level, int gold);

    /// One more building, at the price that the first of its kind was listed at.
    static eShortage Build(eBuilding type, const Price& first);
    /// One more building, for nothing.
    static void AddBuilding(eBuilding type);
    /// In basic mode a new plane brings room for itself and its crew, and the defences that the map has places for.
    static void BuildForNewPlane();

    /// The gold of an achievement that is ready to claim, or of the day's challenge once it is done. False if there was
    /// none.
    static bool ClaimAchievement(int index);
    static bool ClaimDailyChallenge();

    /// What another squadron pays for fuel that the tanks can spare: a larger deal the more they hold.
    struct FuelSale {
        int fuel = 0;
        int gold = 0;
    };
    static std::optional<FuelSale> FuelSaleOffer();
    static void SellFuel(const FuelSale& sale);

    /// Takes the price. While it is a lesson, the tutorial grants what is missing and takes it back at once.
    static eShortage Pay(const Price& price, bool lesson = false);
};

}  // namespace dovrask
