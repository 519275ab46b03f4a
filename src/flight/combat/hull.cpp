/*
 * Takes damage in stages and sees a hull through its destruction. Hit2 handles the call for help,
 * the "WasHit" message and the armour, then passes what is left to HitNoArmor2, which takes the
 * points and, at zero, credits the kill and calls Bum. Damage that skips armour enters at the
 * second stage and so causes neither call nor message. Bum can also be called directly; it
 * announces, leaves the wreck and removes the object, at once or through a routine.
 */
#include "flight/combat/hull.h"

#include "engine/core/random.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull_manager.h"
#include "flight/effects/fx_manager.h"
#include "flight/hud/radar.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/weapons/missile.h"
#include "foundation/language/trl.h"
#include "input/controller_input.h"

namespace dovrask {
namespace {

// Below this share of its points a plane trails smoke.
constexpr float kSmokingShare = 0.4f;
constexpr int kHitShake = 8;

// The earliest times of the next calls for help, from objectives and from the player's group.
float radioTime1 = 0;
float radioTime2 = 0;

}  // namespace

void Hull::Describe(TypeBuilder<Hull>& type) {
    // HP is not listed, because WhenStarted fills it from maxHP.
    type.Field("party", &Hull::party)
        .Field("type", &Hull::type)
        .Field("myName", &Hull::myName)
        .Field("immune", &Hull::immune)
        .Field("radarType", &Hull::radarType)
        .Field("maxHP", &Hull::maxHP)
        .Field("armor", &Hull::armor)
        .Field("expl", &Hull::expl)
        .Field("destroyedObject", &Hull::destroyedObject)
        .Field("hideWreck", &Hull::hideWreck)
        .Field("fallDownBuilding", &Hull::fallDownBuilding)
        .Field("scaleDestroyed", &Hull::scaleDestroyed)
        .Field("radioOnDestroyed", &Hull::radioOnDestroyed)
        .Field("isObjective", &Hull::isObjective)
        .Method("Hit", &Hull::Hit)
        .Method("HitNoArmor", &Hull::HitNoArmor)
        .Method("SetParty", &Hull::SetParty)
        .Method("SetObjective", &Hull::SetObjective)
        .Method("SetDestroyCallback", &Hull::SetDestroyCallback)
        .Method("ResetPartyIfEnemy", &Hull::ResetPartyIfEnemy)
        .Method("RepairHull", &Hull::RepairHull)
        .Method("AddToRadar", &Hull::AddToRadar)
        .Method("SetPlayerTeam", &Hull::SetPlayerTeam);
}

void Hull::Validate(Findings& findings) const {
    findings.Require(maxHP > 0 && maxHP < 100000, "maxHP must lie between 1 and 99999");
    // An empty name is allowed, as GetName then builds a key from the type.
    if (!myName.empty()) findings.RequireTextKey(myName);
}

void Hull::WhenCreated() {
    plane = object().Get<PlaneBody>();
    HullManager::Add(*this);
    // Here the wreck is a child of the intact model and must stay hidden until LeaveWreck shows a
    // copy of it.
    if (hideWreck) SetActive(destroyedObject, false);
}

void Hull::WhenStarted() {
    // Overwrites any points set before the start, so SetHP lasts only when called later.
    HP = maxHP;
    if (party == eParty::all) Log::Error("Wrong party: {} on model{}", NameOf(party), object().Name());
    if (Sortie::on) {
        if (radarType != eRadarType::none) Run(JoinRadar());
    } else if (type == eHull::baloon) {
        transform().SetPosition(Level(transform().Position()) + kUp * static_cast<float>(Random::Range(45, 85)));
    }
}

void Hull::WhenDestroyed() {
    // Covers hulls that go without being shot down, such as when the scene ends; after Bum it is a
    // second removal.
    HullManager::Remove(*this);
}

Routine Hull::JoinRadar() {
    // Whoever made the unit has these frames to settle its side and whether it is an objective.
    co_await Frames(5);
    AddToRadar();
}

void Hull::AddToRadar() {
    Radar::Add(*this);
}

std::string Hull::GetName() const {
    // A bridge without a name of its own uses the key "tbridge".
    return Trl::Get(myName.empty() ? fmt::format("t{}", NameOf(type)) : myName);
}

void Hull::ResetPartyIfEnemy() {
    // Its destruction then counts neither as a kill nor as an announcement, since both ask for the
    // enemy side.
    if (party == eParty::enemy) party = eParty::none;
}

void Hull::Hit2(const Missile* missile, float damage) {
    if (immune || !IsAlive()) return;
    if (party == eParty::friend_) CallForHelp();
    // Sent before the points are taken, so a listener that answers at once sees the damage of
    // earlier hits only.
    object().Offer("WasHit");
    // With armour 10 a hit of 25 costs 15 and a hit of 8 costs 1. Without the floor the next stage
    // would ignore the weak hit.
    HitNoArmor2(missile, std::max(damage - static_cast<float>(armor), 1.0f));
}

void Hull::CallForHelp() const {
    // The player's group comes first: a member that is also an objective uses only the group's
    // line and clock.
    if (isPlayerTeam) {
        if (Time::Now() <= radioTime2) return;
        Radio::Message(plane && plane->IsCurrent() ? eRadio::playerAttacked : eRadio::friendlyPlaneAttacked);
        radioTime2 = Time::Now() + 20;
    } else if (isObjective && Time::Now() > radioTime1) {
        Radio::Message(GetDamage() < 0.5f ? eRadio::protectTargetAttacked : eRadio::protectTargetNearFail);
        radioTime1 = Time::Now() + 30;
    }
}

void Hull::HitNoArmor2(const Missile* missile, float damage) {
    if (immune || damage < 1 || !IsAlive()) return;
    // Fractions are cut off after subtracting, so 10 points less 1.5 leave 8.
    HP = static_cast<int>(static_cast<float>(HP) - damage);

    if (plane && GetHPPercent() < kSmokingShare) plane->Smoke();
    if (plane && plane->IsCurrent()) {
        PlaneCamera::Shake(kHitShake);
        ControllerInput::OnPlaneHit();
    }
    if (IsAlive()) return;

    // Credit is given while the hull is still whole, before Bum takes it apart. Damage without a
    // missile is never the player's.
    if (party == eParty::enemy) CreditKill(missile);
    Bum();
}

void Hull::CreditKill(const Missile* missile) {
    Sortie::enemyDestroyed(*this, missile && missile->IsShootByPlayer());
}

void Hull::Bum() {
    // A direct call may find points left. Bringing them to zero makes IsAlive false, so hits on a
    // falling plane or sinking building are ignored.
    HP = std::min(HP, 0);
    if (party == eParty::enemy) AnnounceKill();
    HullManager::Remove(*this);
    if (destroyCallbackGO) destroyCallbackGO->Send("Destroyed");
    FX_Manager::Get(expl, transform().Position(), plane ? plane->Velocity() : Vec3());
    // The wreck copies this object's place and rotation, so it must be made before the object
    // moves or goes.
    LeaveWreck();

    if (plane) {
        Run(plane->Dead());
    } else if (fallDownBuilding) {
        Run(Collapse());
    } else {
        object().Destroy();
    }
}

void Hull::AnnounceKill() const {
    if (plane) Sortie::enemyPlaneDown();
    const eRadio plainLine = type == eHull::plane ? eRadio::planeDestroyed : eRadio::targetDestroyed;
    // A special line is used only on a lucky draw, and only if the hull has one.
    const bool byName = Random::Range(0, 2) == 0 && radioOnDestroyed != eRadio::none;
    Radio::MessageD(byName ? radioOnDestroyed : plainLine);
}

void Hull::LeaveWreck() const {
    if (!destroyedObject) return;
    Object& wreck = destroyedObject->CopyAt(transform().Position(), transform().Rotation());
    if (scaleDestroyed) wreck.transform().SetLocalScale(transform().LocalScale());
    // The source may be hidden, and its copy with it.
    wreck.SetActive(true);
}

Routine Hull::Collapse() {
    // Starts at 8 units a second and gains 25 each second, so a building at height 0 passes -50
    // after about 1.7 seconds and is then removed.
    for (float fallSpeed = 8; transform().Position().y > -50;) {
        fallSpeed += 25 * Time::Delta();
        transform().Move(kDown * fallSpeed * Time::Delta());
        co_await NextFrame();
    }
    object().Destroy();
}

}  // namespace dovrask
