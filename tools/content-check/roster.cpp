/*
 * Holds each plane template to the rules for targets and then to those for planes: its parts,
 * crew, guns, bombs and price. Planes are gathered on the way, and once the list is complete each
 * nation's starters, gift and shop are checked, then prices across all planes. A broken rule is
 * reported through Require and the checks go on, so code that needs a part tests for it again or
 * returns early. The first letter of a plane's name stands for its nation, so the name rule
 * underlies the later ones.
 */
#include <set>

#include "career/hangar/player_planes.h"
#include "career/paint/change_material.h"
#include "career/paint/plane_stand.h"
#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/plane/plane_destroyed.h"
#include "flight/plane/plane_smoke.h"
#include "flight/plane/stuka_siren.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "flight/weapons/cannon_ai.h"
#include "world/location/l_o_d.h"

// What the career and the missions take for granted of the planes.

namespace dovrask {

// The check goes on after a report, so a caller may not take the rule as proven: it still has to
// guard any pointer that the rule asked about.
void Require(const Object& object, bool holds, std::string_view problem) {
    if (!holds) object.Source().Fail(fmt::format("{}: {}", object.Path(), problem));
}

bool InObstacleRay(const Object& tree) {
    return std::ranges::any_of(tree.GetAllInChildren<Collider>(eSearch::includeInactive), [](const Collider* collider) {
        // World bounds are compared, so where the object stands and how it is turned count too. A
        // box from 0 to 3 is in the way, and one from 1.5 to 4 is not; touching 1 exactly counts.
        const Bounds bounds = collider->WorldBounds();
        return bounds.min.y <= 1 && bounds.max.y >= 1;
    });
}

namespace {

bool IsUniform(const Vec3& scale) {
    return std::abs(scale.x - scale.y) < 0.001f && std::abs(scale.x - scale.z) < 0.001f;
}

}  // namespace

void CheckTarget(const Object& unit) {
    const auto* hull = unit.Get<Hull>();
    const auto* collider = unit.Get<Collider>();
    Require(unit, hull && collider && unit.Layer() == kHullLayer, "needs a Hull and a collider, on the layer Hull");
    if (!hull || !collider) return;
    Require(unit, hull->radarType != eRadarType::none, "needs a radarType");
    Require(unit, hull->radioOnDestroyed != eRadio{}, "needs a radioOnDestroyed");
    Require(unit, IsUniform(unit.transform().LocalScale()), "a unit is scaled evenly, or its collider and wreck skew");
    // Planes stop here, as their wreck and explosions have rules in CheckAirframe; what follows is
    // for the other units.
    if (unit.Get<PlaneBody>()) return;
    Require(unit, hull->destroyedObject && hull->expl != eFX::none, "needs a wreck and an explosion");
    Require(unit, collider->LocalBounds().Contains(kUp), "traffic looks for colliders at a height of 1");
    Require(unit, !hull->IsShip() || collider->LocalBounds().min.y < 0, "torpedoes would pass under it");
    // A missing wreck passes here, since the rule on the wreck and the explosion has reported it.
    Require(unit, !hull->destroyedObject || !InObstacleRay(*hull->destroyedObject),
            "traffic would stop for good at its wreck");
}

namespace {

// The planes that a nation's career begins with. The gunners and the bombardier are seats of the
// bomber, beside its pilot; the fighter has one seat.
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

/// The types that the store sells for gold alone.
const std::set<std::string_view> kPremium = {"Af__XP-55_Ascender",
                                             "As__P40_Warhawk",
                                             "As__P80_ShootingStar",
                                             "Af__F86_Sabre",
                                             "Ab__B26_Marauder",
                                             "Ef__Spitfire_XIV",
                                             "Es__Vampire",
                                             "Eb__Stirling",
                                             "Rf__La_9",
                                             "Rf__I_250",
                                             "Rs__MIG15",
                                             "Rb__Tu_2",
                                             "Gs__MC202",
                                             "Gf__FW152",
                                             "Gb__He177",
                                             "Gb__Ju287",
                                             "Gf__Haunebu_II",
                                             "Js__J7W",
                                             "Js__Ki84"};

// The search begins at the parent, so an object is not below itself. A collider on the wreck's own
// object therefore breaks the rule of CheckAirframe, while one on its pieces does not.
bool IsBelow(const Object& object, const Object& ancestor) {
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        if (above == &ancestor) return true;
    }
    return false;
}

/// Each rotor spins up into a disc of its own, and a still propeller stands for them in the hangar.
void CheckRotors(const PlaneBody& plane) {
    if (!plane.mainBone) return Require(plane.object(), false, "needs a mainBone");
    const auto rotors = std::ranges::count_if(plane.mainBone->Children(),
                                              [](const Object* part) { return part->Name().starts_with("rotor_"); });
    // Both counts must agree: four parts named rotor_ directly under mainBone need four entries in
    // rotorFast, and a plane without such parts must have none.
    Require(plane.object(), std::ssize(plane.rotorFast) == rotors, "each rotor needs one disc among rotorFast");
    Require(plane.object(), rotors == 0 || !plane.wheels.empty(),
            "a still propeller stands in the hangar for the rotors");
}

/// What a plane's root carries, and what hangs directly below it.
void CheckAirframe(const PlaneBody& plane, std::string_view id) {
    const Object& object = plane.object();
    const auto* hull = object.Get<Hull>();
    // CheckGift, CheckPrices and CheckShop read the plane's id from this name, so a wrong one
    // would mislead them as well.
    Require(object, object.Name() == id, fmt::format("the root must be named {}", id));
    Require(object, hull && hull->type == eHull::plane, "a plane's hull is of the kind plane");
    Require(object, hull && (hull->radarType == eRadarType::triangle || hull->radarType == eRadarType::diamond),
            "a plane shows as a triangle or a diamond");
    Require(object, hull && hull->maxHP + hull->armor < 10000, "maxHP and armor are far too high");
    Require(object, object.Get<AIPilot>() && object.Get<AIPilot>()->type != eAI::none, "its AIPilot needs a type");
    const auto* engine = object.Get<AudioSource>();
    Require(object, engine && engine->loop, "needs a looping engine sound on its root");
    const auto* lod = object.Get<L_O_D>();
    Require(object, lod && lod->hiRes && lod->lowRes, "needs a near and a far model");
    Require(object, plane.explHit != eFX::none && plane.explGround != eFX::none, "needs explHit and explGround");

    const auto colliders = object.GetAllInChildren<Collider>(eSearch::includeInactive);
    const PlaneDestroyed* wreck = object.GetInChildren<PlaneDestroyed>(eSearch::includeInactive);
    const bool onlyRoot = std::ranges::all_of(colliders, [&](const Collider* collider) {
        return &collider->object() == &object || (wreck && IsBelow(collider->object(), wreck->object()));
    });
    Require(object, onlyRoot, "only the root may carry a collider, since a child's takes no damage");
    Require(object, wreck && wreck->object().Parent() == &object && !wreck->object().IsActiveSelf(),
            "its wreck is an inactive child of the root");
    if (wreck) {
        const size_t pieces = wreck->object().Children().size();
        // A saucer, with no wings and no tail, comes apart in three.
        Require(wreck->object(), pieces >= 3 && pieces <= 8, "a wreck breaks into about 4 to 8 pieces");
    }
    const auto* smoke = object.GetInChildren<PlaneSmoke>(eSearch::includeInactive);
    Require(object, smoke && smoke->object().Parent() == &object, "its PlaneSmoke is a child of the root");
    Require(object, !smoke || std::abs(smoke->transform().LocalPosition().x) > 0.01f,
            "its smoke lies off the middle, since it is mirrored");

    Require(object, !plane.cannon || !plane.cannon->barrel.empty(), "its guns need a barrel");
    // Guns and gunners are matched both ways: each listed gun needs a gunner on its own object,
    // and each gunner found in the tree must belong to a listed gun. An empty entry in backCannons
    // breaks both rules of this loop.
    for (const Ref<Cannon>& gun : plane.backCannons) {
        const auto* gunner = gun ? gun->object().Get<CannonAI>() : nullptr;
        Require(object, gunner && !gunner->groundTargets, "a rear gun needs a gunner that fires at planes only");
        Require(object, gun && !gun->barrel.empty(), "a rear gun needs a barrel");
    }
    for (const CannonAI* gunner : object.GetAllInChildren<CannonAI>(eSearch::includeInactive)) {
        const bool listed = std::ranges::any_of(
            plane.backCannons, [&](const Ref<Cannon>& gun) { return gun && &gun->object() == &gunner->object(); });
        Require(gunner->object(), listed, "a gunner fires only if its gun is among the plane's backCannons");
    }
    CheckRotors(plane);
    if (const auto* siren = object.GetInChildren<StukaSiren>(eSearch::includeInactive)) {
        Require(siren->object(), &siren->object() != &object && siren->object().Get<AudioSource>(),
                "a siren sounds from a child of its own");
    }
    // The flag and the list must agree, and the flag tells which way they differ: if it is set,
    // the type is missing from the list; if not, the list has a type whose flag is unset.
    Require(object, plane.premiumOnly == kPremium.contains(id),
            plane.premiumOnly ? "only the types of the premium list are premiumOnly" : "a premium type is premiumOnly");
    Require(object, plane.price > 0, "every type needs a price, the premium ones too");
}

void CheckPlane(const PlaneBody& plane, std::string_view id) {
    const Object& object = plane.object();
    CheckTarget(object);
    CheckAirframe(plane, id);
    Require(object, object.Get<ChangeMaterial>() && object.Get<PlaneStand>(), "needs paint and a stand");
    Require(object, plane.icon && plane.shadow && plane.HasCannon(), "needs an icon, a shadow and guns");
    Require(object, !plane.pilotType.empty() && plane.GetFuel(0) > 0, "cannot fly without a seat and a fuel cost");

    const auto* bay = object.Get<BombBay>();
    if (!bay) return;
    // A lone bomb hangs from slot 0, and a stick of n from slots 1 to n.
    const auto slotsFor = [](int bombs) { return bombs > 1 ? bombs + 1 : bombs; };
    // Two bombs need 3 slots and four need 5, since slot 0 stays unused by a stick; a bay with 4
    // slots fails for four bombs. One bomb needs 1 slot, and none needs none.
    const auto hangs = [&](int bombs, std::string_view whose) {
        Require(object, slotsFor(bombs) <= std::ssize(bay->slots),
                fmt::format("{} {} bombs need {} slots, and the bay has {}", whose, bombs, slotsFor(bombs),
                            bay->slots.size()));
    };
    hangs(bay->bombs, "its own");
    for (const Loadout& loadout : bay->loadout) {
        // Torpedoes are not counted against the slots of this bay, as they need a TorpedoBay
        // instead.
        if (loadout.bombType != eMissile::torpedo) hangs(loadout.bombs, "a loadout's");
        Require(object, loadout.rockets == 0 || object.Get<RocketBay>(), "rockets need a RocketBay");
        Require(object, loadout.bombType != eMissile::torpedo || object.Get<TorpedoBay>(),
                "torpedoes need a TorpedoBay");
    }
    // The stick's length is the number of gaps between bombs times their spacing. With a maxSpeed
    // of 100 and a delay of 0.4, bombs fall 0.9 * 100 * 0.4 = 36 apart, so five cover 4 * 36 = 144
    // and pass, while four cover 108 and fail. A single bomb covers 0 and fails too; a bay with no
    // bombs of its own is let through.
    constexpr float kStickLength = 140, kFlownShare = 0.9f;
    const float spacing = kFlownShare * static_cast<float>(plane.maxSpeed) * bay->delay;
    Require(object, bay->bombs == 0 || static_cast<float>(bay->bombs - 1) * spacing >= kStickLength,
            "the autopilot's stick of bombs would end short of its target");
}

void CheckStarters(const Starters& starters) {
    const auto* fighter = Templates::Find<PlaneBody>(fmt::format("PLANES/{}", starters.fighter));
    const auto* bomber = Templates::Find<PlaneBody>(fmt::format("PLANES/{}", starters.bomber));
    if (!fighter || !bomber) return Log::Error("A career starts with {} and {}", starters.fighter, starters.bomber);

    // The order of seats counts: pilot, then bombardier if there is one, then gunners. For
    // eNation::rus that gives five seats, a bomberPilot, a bombardier and three gunners; for
    // eNation::us it gives two, with no bombardier.
    std::vector seats{ePilotSkill::bomberPilot};
    if (starters.bombardier) seats.push_back(ePilotSkill::bombardier);
    seats.resize(seats.size() + starters.gunners, ePilotSkill::gunner);
    Require(bomber->object(), bomber->pilotType == seats, "its seats must match the crew that a career starts with");
    Require(fighter->object(), fighter->pilotType == std::vector{ePilotSkill::fighterPilot}, "needs one fighter pilot");
    Require(bomber->object(), fighter->GetFuel(0) + bomber->GetFuel(0) <= 500, "a new career cannot fuel both planes");

    const auto* bay = bomber->object().Get<BombBay>();
    // Just the first loadout counts, and the test for an empty list must come before it is read.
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

/// Within a nation a dearer plane is a better one: never slower, duller, lower and frailer all at once than a cheaper
/// plane of its role.
void CheckPrices(std::span<const PlaneBody* const> planes) {
    const auto figures = [](const PlaneBody& plane) {
        const auto* hull = plane.object().Get<Hull>();
        // Four figures where more is better. One point of armor weighs as much as 100 HP, so 300
        // HP with armor 4 and 600 HP with armor 1 both give 700. A plane without a Hull counts as
        // 0.
        return std::array{static_cast<float>(plane.maxSpeed), static_cast<float>(plane.turnSpeed), plane.climbAngle,
                          hull ? static_cast<float>(hull->maxHP + 100 * hull->armor) : 0.0f};
    };
    const auto roleOf = [](const PlaneBody& plane) {
        const auto* pilot = plane.object().Get<AIPilot>();
        return pilot ? pilot->type : eAI::none;
    };
    for (const PlaneBody* dear : planes) {
        for (const PlaneBody* cheap : planes) {
            const std::string& dearID = dear->object().Name();
            const std::string& cheapID = cheap->object().Name();
            // Both loops run over the whole list, so each pair is met in both orders and gets past
            // this line in one at most. Equal prices are skipped, which also keeps a plane from
            // being compared with itself.
            if (dearID[0] != cheapID[0] || roleOf(*dear) != roleOf(*cheap) || dear->price <= cheap->price) continue;
            const auto better = figures(*dear), worse = figures(*cheap);
            // True if none of the four figures is higher for the dearer plane, equal ones
            // included. One better figure is enough to justify the price.
            const bool dominated = std::ranges::equal(better, worse, std::less_equal{});
            Require(dear->object(), !dominated,
                    fmt::format("it costs more than {}, which is as good in every way", cheapID));
        }
    }
}

/// A plane that the shop does not list has no tag, even once it is owned.
void CheckShop(const Starters& starters, std::span<const PlaneBody* const> planes) {
    constexpr size_t kMostTags = 25;
    constexpr std::string_view kOnlyByToken = "Jf__Ki43_Kamikaze";
    const auto* shop = Templates::Find<PlayerPlanes>("Base/Catalogue");
    if (!shop) return Log::Error("The plane shop's catalogue is missing");
    const std::vector<std::string>& ids = shop->FullCatalogue(starters.nation);
    Require(shop->object(), ids.size() <= kMostTags, "a nation has too many planes");
    // The size is tested first, as the list may hold fewer than the two entries that are read
    // here.
    Require(shop->object(), ids.size() >= 2 && ids[0] == starters.fighter && ids[1] == starters.bomber,
            fmt::format("a list must begin with {} and {}", starters.fighter, starters.bomber));
    for (const PlaneBody* plane : planes) {
        const std::string& id = plane->object().Name();
        if (id[0] != starters.fighter[0] || id == kOnlyByToken) continue;
        // A count of one catches both a plane left out and one listed twice.
        Require(shop->object(), std::ranges::count(ids, id) == 1, fmt::format("{} must be listed once", id));
    }
}

}  // namespace

void CheckRoster() {
    std::vector<const PlaneBody*> planes;
    for (const ResourceFile* file : Resources::List(eResource::templates, "PLANES/")) {
        const auto* plane = Templates::Find<PlaneBody>(file->key);
        // Not all templates under PLANES/ are planes: squadrons have their keys there too.
        if (!plane) continue;
        // The key without its folder is the id: PLANES/Ef__Hurricane gives Ef__Hurricane.
        CheckPlane(*plane, std::string_view(file->key).substr(std::string_view("PLANES/").size()));
        planes.push_back(plane);
    }
    for (const Starters& starters : kStarters) {
        CheckStarters(starters);
        CheckGift(starters, planes);
        CheckShop(starters, planes);
    }
    // Runs on the full list, since a plane may be outdone by one that was read after it.
    CheckPrices(planes);
}

}  // namespace dovrask
