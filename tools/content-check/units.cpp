/*
 * Checks the unit catalogue entry by entry, then the squadrons, the town sirens and the bridges.
 * Entries for planes are checked for price order and bombs; other variants go to the rules for
 * convoys, trains or single units, by the components on their root. Every hull in the catalogue's
 * tree is then held to CheckTarget as well. The rules read the kind of a unit from ranges of
 * eqType, so they depend on the order of its values.
 */
#include <map>
#include <set>

#include "career/paint/plane_stand.h"
#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "flight/combat/hull.h"
#include "flight/effects/killwater.h"
#include "flight/effects/wrecks.h"
#include "flight/plane/plane_body.h"
#include "flight/units/army_manager.h"
#include "flight/units/road_vehicle.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"
#include "flight/units/track.h"
#include "flight/units/train.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon_ai.h"

// What the missions take for granted of the units that they send out.

namespace dovrask {
namespace {

struct Figures {
    int maxHP;
    int armor;
};

/// The hull of each kind of unit, which the briefings and the balance take for granted.
const std::map<eqType, Figures> kUnitFigures = {{eqType::baloon, {40, 0}},     {eqType::tank, {150, 7}},
                                                {eqType::static_aa, {80, 2}},  {eqType::truck, {40, 0}},
                                                {eqType::boat, {100, 1}},      {eqType::cutter, {400, 4}},
                                                {eqType::ship, {800, 5}},      {eqType::destroyer, {1200, 9}},
                                                {eqType::cruiser, {2000, 15}}, {eqType::carrier, {3000, 15}}};

// SHIPS and STRUCTURES are bounds and not ships themselves. A new kind of ship must get a value
// between them, or CheckUnit would take it for something else.
bool IsShipType(eqType type) {
    return type > eqType::SHIPS && type < eqType::STRUCTURES;
}

void CheckFigures(const Object& unit, eqType type) {
    const auto wanted = kUnitFigures.find(type);
    const auto* hull = unit.Get<Hull>();
    // Kinds without a row in the table, such as vehicle_aa, are free in their figures.
    if (wanted == kUnitFigures.end() || !hull) return;
    Require(unit, hull->maxHP == wanted->second.maxHP && hull->armor == wanted->second.armor,
            fmt::format("a {} has {} HP and {} armour", NameOf(type), wanted->second.maxHP, wanted->second.armor));
}

/// Flak, and every anti-aircraft unit, fires at planes only, or it would shoot at houses and wagons too.
void CheckGunners(const Object& unit, eqType type) {
    const bool antiAircraft = type == eqType::static_aa || type == eqType::vehicle_aa || type == eqType::spotlight_AA;
    for (const CannonAI* gunner : unit.GetAllInChildren<CannonAI>(eSearch::includeInactive)) {
        // Flak is held to this on any unit, so a ship's flak gunner is checked while its other
        // gunners may have groundTargets.
        if (antiAircraft || gunner->flak)
            Require(gunner->object(), !gunner->groundTargets, "an AA gunner fires at planes only");
    }
}

void CheckShip(const Object& ship, eqType type) {
    const auto* sailor = ship.Get<Ship>();
    const auto* settle = ship.Get<StickToGround>();
    Require(ship, sailor && settle && settle->OnWater(), "a ship needs Ship and a StickToGround for boats");
    const auto* wake = ship.GetInChildren<Killwater>(eSearch::includeInactive);
    Require(ship,
            wake && wake->object().Parent() == &ship &&
                wake->object().GetAllInChildren<ParticleSystem>(eSearch::includeInactive).size() >= 5,
            "its wake is a child with five emitters");
    const auto* hull = ship.Get<Hull>();
    Require(ship, hull && hull->destroyedObject && hull->destroyedObject->Get<SinkingShip>(),
            "its wreck needs to sink");
    // Other kinds pass at once. A boat needs both TrackVehicleBoat and the boat flag of its Ship,
    // and sailor is tested again because a missing Ship was reported above without stopping.
    Require(ship, type != eqType::boat || (ship.Get<TrackVehicleBoat>() && sailor && sailor->boat),
            "a boat sails a course of its own");
}

void CheckUnit(const Object& unit, eqType type) {
    CheckFigures(unit, type);
    CheckGunners(unit, type);
    // Ships leave here with their own wreck rule, and the rules below are for the other kinds.
    if (IsShipType(type)) return CheckShip(unit, type);
    const auto* hull = unit.Get<Hull>();
    if (type == eqType::baloon) {
        Require(unit, hull && hull->destroyedObject && hull->destroyedObject->Get<DestroyedBaloon>(),
                "a balloon's wreck needs DestroyedBaloon");
    } else if (type == eqType::fighter_Grounded || type == eqType::bomber_Grounded) {
        Require(unit, unit.Get<PlaneStand>() && !unit.Get<PlaneBody>(), "a parked plane has a stand and cannot fly");
        Require(unit, hull && hull->type == eHull::vehicle, "a parked plane is a ground target");
    } else if (type > eqType::VEHICLES && type < eqType::TRAINS) {
        // Both bounds are excluded, and kinds that match no branch need nothing beyond their
        // figures and gunners here.
        Require(unit, unit.Get<StickToGround>(), "a ground unit needs StickToGround");
    }
}

void CheckConvoy(const ConvoySetup& convoy) {
    const auto cars = convoy.Cars();
    Require(convoy.object(), cars.size() >= 4 && cars.size() <= 8, "a convoy has 4 to 8 cars");
    for (const Ref<Object>& car : cars) {
        Require(*car, car->Get<RoadVehicle>() && car->Get<Hull>(), "a convoy's car needs RoadVehicle and a Hull");
    }
}

void CheckTrain(const TrainSetup& train) {
    const auto wagons = train.Wagons();
    // The test for an empty train must come first, since the others read wagons[0].
    Require(train.object(), !wagons.empty() && wagons[0]->Get<Train>() && wagons[0]->Get<Train>()->locomotive,
            "a train begins with its locomotive");
    for (const Ref<Object>& wagon : wagons) {
        const auto* car = wagon->Get<Train>();
        // The collider's size along z is taken as the true length: with a length of 12, a collider
        // 13.5 long passes and one 14.5 long does not.
        const auto* collider = wagon->Get<Collider>();
        if (!car || !collider) {
            Require(*wagon, false, "a wagon needs Train and a collider");
            continue;
        }
        // Each wagon keeps its length behind the one ahead; a wrong one leaves gaps or makes them overlap.
        Require(*wagon, std::abs(car->length - collider->LocalBounds().Size().z) <= 2, "its length is not its own");
        Require(*wagon, car->locomotive == (wagon == wagons[0]), "only the first wagon is a locomotive");
    }
}

void CheckEntry(const EquipmentList& entry) {
    // Kinds before fighter_Grounded are taken for planes, so their variants need a PlaneBody to be
    // looked at; one without it is skipped.
    const bool planes = entry.type < eqType::fighter_Grounded;
    int price = 0;
    for (const Ref<Object>& variant : entry.variants) {
        if (!variant) continue;
        if (planes) {
            const auto* plane = variant->Get<PlaneBody>();
            if (!plane) continue;
            // Each variant is compared with the plane before it: prices of 100, 100 and 150 pass,
            // while 100, 80 and 90 give one report, for the 80.
            Require(entry.object(), plane->price >= price, "its variants go from the weakest, and cheapest, up");
            price = plane->price;
            const auto* bay = variant->Get<BombBay>();
            Require(entry.object(), entry.type != eqType::tBomber || (bay && bay->bombs > 0),
                    fmt::format("{} bombs as a unit, and needs a bay with bombs of its own", variant->Name()));
            continue;
        }
        const auto* convoy = variant->Get<ConvoySetup>();
        const auto* train = variant->Get<TrainSetup>();
        if (convoy) CheckConvoy(*convoy);
        if (train) CheckTrain(*train);
        // A convoy or train with no Hull on its root skips this, as its cars or wagons have been
        // checked one by one.
        if (variant->Get<Hull>()) CheckUnit(*variant, entry.type);
        Require(*variant, convoy || train || variant->Get<Hull>(), "every unit needs a Hull, searchlights too");
    }
}

void CheckCatalogue() {
    // The set holds each pair of nation and type once, so a double entry cannot make up for a
    // missing one: 120 entries with one pair twice give 119 and fail.
    constexpr size_t kEntries = 5 * 24;
    const Object* catalogue = Templates::Find("_PARAMETERS/ArmyManager");
    if (!catalogue) return Log::Error("The unit catalogue is missing");
    std::set<std::pair<eNation, eqType>> listed;
    for (const auto* entry : catalogue->GetAllInChildren<EquipmentList>(eSearch::includeInactive)) {
        listed.emplace(entry->nation, entry->type);
        CheckEntry(*entry);
    }
    Require(*catalogue, listed.size() == kEntries, "every nation needs every type of unit");
    // Goes by the hulls in the catalogue's tree at any depth, inactive ones included, and not by
    // the variants of its entries.
    for (const Hull* hull : catalogue->GetAllInChildren<Hull>(eSearch::includeInactive)) CheckTarget(hull->object());
}

/// A span's collider stays below the deck, and its armour turns bullets.
void CheckBridges() {
    for (const ResourceFile* file : Resources::List(eResource::templates, "BRIDGES/Bridge_")) {
        const Object* bridge = Templates::Find(file->key);
        // A template that is not found gives an empty list, so the loop is passed over.
        for (const Hull* span :
             bridge ? bridge->GetAllInChildren<Hull>(eSearch::includeInactive) : std::vector<Hull*>{}) {
            Require(span->object(), span->maxHP == 400 && span->armor == 20, "a bridge span has 400 HP and 20 armour");
            Require(span->object(), !InObstacleRay(span->object()), "traffic would stop for good on the bridge");
        }
    }
}

/// The squadrons that a mission calls in, and the siren of every town.
void CheckSquadronsAndSirens() {
    for (const char* nation : {"US", "EN", "RUS", "GER", "JP"}) {
        for (const char* kind : {"Bombers", "Fighters"}) {
            // The kind comes first and the nation last, as in PLANES/BombersSquadronUS.
            const std::string key = fmt::format("PLANES/{}Squadron{}", kind, nation);
            const auto* squadron = Templates::Find<Squadron>(key);
            if (!squadron) {
                Log::Error("{} is missing", key);
                continue;
            }
            Require(squadron->object(), squadron->party == eParty::friend_, "the squadrons called in are friends");
        }
    }
    // No nation's name is in this key, and just its presence is checked, not its party.
    if (!Templates::Find<Squadron>("PLANES/SecondaryObjectiveSquadron")) {
        Log::Error("PLANES/SecondaryObjectiveSquadron is missing");
    }
    for (const ResourceFile* file : Resources::List(eResource::templates, "Town/Sites/")) {
        const Object* site = Templates::Find(file->key);
        for (const TownSiren* siren :
             site ? site->GetAllInChildren<TownSiren>(eSearch::includeInactive) : std::vector<TownSiren*>{}) {
            // The AudioSource must sit on the siren's own object; one on a parent or a child does
            // not count.
            const auto* source = siren->object().Get<AudioSource>();
            Require(siren->object(), source && source->volume == 0,
                    "a siren's source starts silent, or it never sounds");
        }
    }
}

}  // namespace

void CheckUnits() {
    CheckCatalogue();
    CheckSquadronsAndSirens();
    CheckBridges();
}

}  // namespace dovrask
