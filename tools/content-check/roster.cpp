#include <set>

#include "career/hangar/player_planes.h"
#include "career/paint/change_material.h"
#include "career/paint/plane_stand.h"
#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/plane/plane_destroyed.h"
#include "flight/units/army_manager.h"
#include "flight/weapons/bays.h"

// What the career and the missions take for granted of the planes and the unit catalogue.

namespace dovrask {

void Require(const Object& object, bool holds, std::string_view problem) {
    if (!holds) object.Source().Fail(fmt::format("{}: {}", object.Path(), problem));
}

namespace {

struct Starters {
    eNation nation;
    std::string_view fighter;
    std::string_view bomber;
    size_t gunners;
    bool bombardier;
};

constexpr Starters kStarters[] = {{eNation::us, "Af__F4F_Wildcat", "Ab__SBD_Dauntless", 1, false},
                                  {eNation::en, "Ef__Hurricane", "Eb__Blenheim", 1, true},
                                  {eNation::rus, "Rs__Polikarpow", "Rb__JER2", 3, true},
                                  {eNation::ger, "Gf__BF109_E4", "Gb__Hs129", 3, true},
                                  {eNation::jap, "Jf__Ki27", "Jb__B5N", 0, true}};

void CheckTarget(const Object& unit) {
    const auto* hull = unit.Get<Hull>();
    const auto* collider = unit.Get<Collider>();
    Require(unit, hull && collider && unit.Layer() == kHullLayer, "needs a Hull and a collider, on the layer Hull");
    if (!hull || !collider) return;
    Require(unit, hull->radarType != eRadarType::none, "needs a radarType");
    Require(unit, hull->radioOnDestroyed != eRadio{}, "needs a radioOnDestroyed");
    if (unit.Get<PlaneBody>()) return;
    Require(unit, hull->destroyedObject && hull->expl != eFX::none, "needs a wreck and an explosion");
    Require(unit, collider->LocalBounds().Contains(kUp), "traffic looks for colliders at a height of 1");
    Require(unit, !hull->IsShip() || collider->LocalBounds().min.y < 0, "torpedoes would pass under it");
}

void CheckPlane(const PlaneBody& plane) {
    const Object& object = plane.object();
    CheckTarget(object);
    Require(object, object.Get<ChangeMaterial>() && object.Get<PlaneStand>(), "needs paint and a stand");
    Require(object, object.GetInChildren<PlaneDestroyed>(eSearch::includeInactive), "needs a wreck");
    Require(object, plane.icon && plane.shadow && plane.HasCannon(), "needs an icon, a shadow and guns");
    Require(object, !plane.pilotType.empty() && plane.GetFuel(0) > 0, "cannot fly without a seat and a fuel cost");

    const auto* bay = object.Get<BombBay>();
    if (!bay) return;
    for (const Loadout& loadout : bay->loadout) {
        Require(object, loadout.rockets == 0 || object.Get<RocketBay>(), "rockets need a RocketBay");
        Require(object, loadout.bombType != eMissile::torpedo || object.Get<TorpedoBay>(),
                "torpedoes need a TorpedoBay");
    }
    constexpr float kStickLength = 140, kFlownShare = 0.9f;
    const float spacing = kFlownShare * static_cast<float>(plane.maxSpeed) * bay->delay;
    Require(object, bay->bombs == 0 || static_cast<float>(bay->bombs - 1) * spacing >= kStickLength,
            "the autopilot's stick of bombs would end short of its target");
}

void CheckStarters(const Starters& starters) {
    const auto* fighter = Templates::Find<PlaneBody>(fmt::format("PLANES/{}", starters.fighter));
    const auto* bomber = Templates::Find<PlaneBody>(fmt::format("PLANES/{}", starters.bomber));
    if (!fighter || !bomber) return Log::Error("A career starts with {} and {}", starters.fighter, starters.bomber);

    std::vector seats{ePilotSkill::bomberPilot};
    if (starters.bombardier) seats.push_back(ePilotSkill::bombardier);
    seats.resize(seats.size() + starters.gunners, ePilotSkill::gunner);
    Require(bomber->object(), bomber->pilotType == seats, "its seats must match the crew that a career starts with");
    Require(fighter->object(), fighter->pilotType == std::vector{ePilotSkill::fighterPilot}, "needs one fighter pilot");
    Require(bomber->object(), fighter->GetFuel(0) + bomber->GetFuel(0) <= 500, "a new career cannot fuel both planes");

    const auto* bay = bomber->object().Get<BombBay>();
    const bool armed =
        bay && !bay->loadout.empty() && bay->loadout[0].bombs >= 2 && bay->loadout[0].bombType != eMissile::torpedo;
    Require(bomber->object(), armed, "the bombing lesson needs two bombs in the first loadout");
}

/// The tutorial gives away a cheap plane of the player's nation.
void CheckGift(const Starters& starters, std::span<const PlaneBody* const> planes) {
    constexpr int kDearestGift = 150;
    const bool found = std::ranges::any_of(planes, [&](const PlaneBody* plane) {
        const std::string& id = plane->object().Name();
        const bool isStarter = id == starters.fighter || id == starters.bomber;
        return id[0] == starters.fighter[0] && !isStarter && !plane->premiumOnly && plane->price <= kDearestGift;
    });
    if (!found) Log::Error("The nation of the {} has no third plane for {} or less", starters.fighter, kDearestGift);
}

/// A plane that the shop does not list has no tag, even once it is owned.
void CheckShop(const Starters& starters, std::span<const PlaneBody* const> planes) {
    constexpr size_t kMostTags = 25;
    constexpr std::string_view kOnlyByToken = "Jf__Ki43_Kamikaze";
    const auto* shop = Templates::Find<PlayerPlanes>("Base/Catalogue");
    if (!shop) return Log::Error("The plane shop's catalogue is missing");
    const std::vector<std::string>& ids = shop->FullCatalogue(starters.nation);
    Require(shop->object(), ids.size() <= kMostTags, "a nation has too many planes");
    Require(shop->object(), ids.size() >= 2 && ids[0] == starters.fighter && ids[1] == starters.bomber,
            fmt::format("a list must begin with {} and {}", starters.fighter, starters.bomber));
    for (const PlaneBody* plane : planes) {
        const std::string& id = plane->object().Name();
        if (id[0] != starters.fighter[0] || id == kOnlyByToken) continue;
        Require(shop->object(), std::ranges::count(ids, id) == 1, fmt::format("{} must be listed once", id));
    }
}

void CheckCatalogue() {
    constexpr size_t kEntries = 5 * 24;
    const Object* catalogue = Templates::Find("_PARAMETERS/ArmyManager");
    if (!catalogue) return Log::Error("The unit catalogue is missing");
    std::set<std::pair<eNation, eqType>> listed;
    for (const auto* entry : catalogue->GetAllInChildren<EquipmentList>(eSearch::includeInactive)) {
        listed.emplace(entry->nation, entry->type);
    }
    Require(*catalogue, listed.size() == kEntries, "every nation needs every type of unit");
    for (const Hull* hull : catalogue->GetAllInChildren<Hull>(eSearch::includeInactive)) CheckTarget(hull->object());
}

}  // namespace

void CheckRoster() {
    std::vector<const PlaneBody*> planes;
    for (const ResourceFile* file : Resources::List(eResource::templates, "PLANES/")) {
        if (const auto* plane = Templates::Find<PlaneBody>(file->key)) planes.push_back(plane);
    }
    for (const PlaneBody* plane : planes) CheckPlane(*plane);
    for (const Starters& starters : kStarters) {
        CheckStarters(starters);
        CheckGift(starters, planes);
        CheckShop(starters, planes);
    }
    CheckCatalogue();
}

}  // namespace dovrask
