// What a plane's type says of it, and how a career's upgrades change that.

#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/plane/flown_plane.h"
#include "flight/plane/plane_body.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

constexpr int kKamikazeLivery = 450;
constexpr int kTopLevel = 5;

// The cast cuts the fraction off instead of rounding: 7 scaled by 1.25 is 8.75 and gives 8.
int Scaled(int value, float factor) {
    return static_cast<int>(factor * static_cast<float>(value));
}

// Kinds without a case add nothing, so a new bomb is free of fuel cost until it is listed.
int FuelPerBomb(eMissile kind) {
    switch (kind) {
        case eMissile::bombSmall: return 5;
        case eMissile::bombMed: return 11;
        case eMissile::bombBig: return 19;
        case eMissile::bombHuge: return 35;
        case eMissile::torpedo: return 80;
        default: return 0;
    }
}

// A plane with a BombBay is charged for the chosen loadout alone, and a loadout number outside the
// list costs 0. The torpedo and rocket bays count only when there is no BombBay. Four medium bombs
// and six rockets cost 4 * 11 + 6 * 2 = 56.
int FuelForOrdnance(const Object& plane, int loadoutID) {
    constexpr int kPerRocket = 2;
    if (const auto* bay = plane.Get<BombBay>()) {
        if (loadoutID < 0 || loadoutID >= std::ssize(bay->loadout)) return 0;
        const Loadout& load = bay->loadout[loadoutID];
        return load.bombs * FuelPerBomb(load.bombType) + load.rockets * kPerRocket;
    }
    const auto* torpedoes = plane.Get<TorpedoBay>();
    const auto* rails = plane.Get<RocketBay>();
    return (torpedoes ? torpedoes->torpedos * FuelPerBomb(eMissile::torpedo) : 0) +
           (rails ? rails->rockets * kPerRocket : 0);
}

/// Applies every upgrade but engine power, which token planes get in another form.
void Upgrade(PlaneBody& plane, auto levelOf) {
    // Level 0 gives a factor of 1 and leaves the value as it is; level 4 with a step of 0.25
    // doubles it.
    const auto factor = [&](eUpgrade kind, float step) { return step * static_cast<float>(levelOf(kind)) + 1; };
    // The changes are made to the values as they stand, so running Upgrade twice on one plane
    // stacks the upgrades.
    plane.overdrive = Scaled(plane.overdrive, factor(eUpgrade::engineCooling, 0.25f));
    plane.turnSpeed += levelOf(eUpgrade::handling);
    if (plane.hull) plane.hull->armor += levelOf(eUpgrade::armor);
    if (plane.cannon) plane.cannon->shotsInSeries += 3 * levelOf(eUpgrade::cannonCooling);
    if (auto* heavy = plane.object().Get<Cannon20mm>()) {
        heavy->ammo = Scaled(heavy->ammo, factor(eUpgrade::cannonAmmp20mm, 0.3f));
    }
}

}  // namespace

void PlaneBody::Describe(TypeBuilder<PlaneBody>& type) {
    type.Field("myName", &PlaneBody::myName)
        .Field("price", &PlaneBody::price)
        .Field("premiumOnly", &PlaneBody::premiumOnly)
        .Field("shadow", &PlaneBody::shadow)
        .Field("icon", &PlaneBody::icon)
        .Field("maxSpeed", &PlaneBody::maxSpeed)
        .Field("turnSpeed", &PlaneBody::turnSpeed)
        .Field("climbAngle", &PlaneBody::climbAngle)
        .Field("overdrive", &PlaneBody::overdrive)
        .Field("zoom", &PlaneBody::zoom)
        .Field("blockFrontDecal", &PlaneBody::blockFrontDecal)
        .Field("blockSideDecal", &PlaneBody::blockSideDecal)
        .Field("pilotType", &PlaneBody::pilotType)
        .Field("cannon", &PlaneBody::cannon)
        .Field("backCannons", &PlaneBody::backCannons)
        .Field("wheels", &PlaneBody::wheels)
        .Field("flyWare", &PlaneBody::flyWare)
        .Field("mainBone", &PlaneBody::mainBone)
        .Field("rotorFast", &PlaneBody::rotorFast)
        .Field("explHit", &PlaneBody::explHit)
        .Field("explGround", &PlaneBody::explGround)
        .Method("SetHeading", &PlaneBody::SetHeading)
        .Method("SetPlayerPlane", &PlaneBody::SetPlayerPlane)
        .Method("AllUpgrades", &PlaneBody::AllUpgrades)
        .Method("SetKamikaze", &PlaneBody::SetKamikaze);
}

void PlaneBody::Validate(Findings& findings) const {
    findings.Require(object().Get<Hull>() && object().Get<AIPilot>(), "a plane needs a Hull and an AIPilot");
    findings.Require(object().Layer() == kHullLayer, "a plane belongs on the layer Hull");
    findings.Require(maxSpeed > 0 && overdrive > 0, "maxSpeed and overdrive must be above 0");
    findings.Require(turnSpeed >= 3, "with a turnSpeed below 3 the autopilot cannot clear hills");
    findings.RequireTextKey(myName);
}

// The airframe's share grows with its hit points, and the weapons are added on top. With maxHP
// 1000, climbAngle 30, maxSpeed 120 and weapons worth 20, the result is (30 + 120) * 2 + 20 = 320.
// Since climbAngle counts, engine power upgrades raise the fuel too.
int PlaneBody::GetFuel(int loadoutID) const {
    int weapons = FuelForOrdnance(object(), loadoutID);
    if (const auto* heavy = object().Get<Cannon20mm>()) weapons += heavy->barrelsCount * 6;
    if (cannon) weapons += cannon->barrelsCount * 4;

    const Hull* airframe = object().Get<Hull>();
    // The hit points become a float before the division, so 250 of them weigh 0.5 rather than 0.
    // Without a Hull the weight is 0 and only the weapons count.
    const float weight = airframe ? static_cast<float>(airframe->maxHP) / 500 : 0;
    return static_cast<int>((climbAngle + static_cast<float>(maxSpeed)) * weight + static_cast<float>(weapons));
}

std::string PlaneBody::GetPlaneName() const {
    return Trl::Get(myName);
}

std::string PlaneBody::GetPlaneNameShort() const {
    // A name without a short form under its "_S" key falls back to the full one.
    return Trl::Has(myName + "_S") ? Trl::Get(myName + "_S") : GetPlaneName();
}

// The record must not be null, and it is stored first because ApplyUpgrades reads the levels and
// the loadout through it.
void PlaneBody::SetPlayerPlane(const std::shared_ptr<FlownPlane>& record) {
    playerPlane = record;
    ApplyUpgrades();
}

void PlaneBody::ApplyUpgrades() {
    const auto levelOf = [this](eUpgrade kind) { return playerPlane->GetUpgrade(kind); };
    climbAngle += 3 * static_cast<float>(levelOf(eUpgrade::enginePower));
    Upgrade(*this, levelOf);
    if (auto* bay = object().Get<BombBay>()) bay->LoadBombs(playerPlane->loadoutID);
}

// Needs no player record: the level is fixed at kTopLevel, so turnSpeed gains 5, shotsInSeries 15
// and overdrive a factor of 2.25. The bomb loadout is left alone.
void PlaneBody::AllUpgrades() {
    climbAngle *= 1.5f;
    Upgrade(*this, [](eUpgrade) { return kTopLevel; });
}

void PlaneBody::SetKamikaze() {
    kamikaze = true;
    object().Offer("SetColorID", kKamikazeLivery);
}

}  // namespace dovrask
