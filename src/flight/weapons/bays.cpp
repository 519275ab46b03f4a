/*
 * Keeps a plane's bombs, torpedoes and rockets, shows them as bodies hung on slots, and releases
 * them. A release asks Take for a projectile, lowers the bay's count, removes a body if one stands
 * for that round, and launches from what LaunchFrom gives. LoadBombs sets the counts of all three
 * bays from one loadout. The fill methods rebuild the bodies from the counts, so a count has to be
 * set before its fill runs.
 */
#include "flight/weapons/bays.h"

#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/sound/sound_manager.h"

namespace dovrask {
namespace {

/// A career's first mission is flown with guns alone.
bool IsGunsOnly() {
    return Sortie::on && Sortie::missionsFlown() <= 0;
}

}  // namespace

void Bay::Describe(TypeBuilder<Bay>& type) {
    type.Field("slots", &Bay::slots);
}

// Leaves the count to the caller, and starts the pause only if a projectile was obtained, so a
// failed request can be repeated at once. Its check for a PlaneBody is what lets LaunchFrom and
// IsOnPlayersPlane use the plane without one.
Missile* Bay::Take(eMissile kind, int left, float pause) {
    if (left <= 0 || time > Time::Now() || !object().Get<PlaneBody>()) return nullptr;
    Missile* missile = MissileManager::Get(kind, Hull::Get(object()));
    if (missile) time = Time::Now() + pause;
    return missile;
}

Missile::Launch Bay::LaunchFrom(const Object* slot) const {
    const Transform& from = slot ? slot->transform() : transform();
    const PlaneBody& plane = *object().Get<PlaneBody>();
    return {from.Position(), from.Rotation(), from.Forward() * plane.speed,
            plane.hull ? plane.hull->party : eParty::none, &object()};
}

Object* Bay::Hang(eMissile kind, Object& slot) {
    const Object* body = MissileManager::GetDummy(kind);
    if (!body) return nullptr;
    Object& copy = body->Copy({&slot});
    copy.Visit([&slot](Object& part) { part.SetLayer(slot.Layer()); });
    dummies.emplace_back(copy);
    return &copy;
}

void Bay::RemoveBody(size_t index) {
    // There can be more rounds than bodies, so the release methods may pass an index that has
    // none; that must do nothing.
    if (index >= dummies.size()) return;
    // The body may already be gone, but its entry is erased all the same to keep the list in step.
    if (dummies[index]) dummies[index]->Destroy();
    dummies.erase(dummies.begin() + static_cast<std::ptrdiff_t>(index));
}

void Bay::ClearBodies() {
    while (!dummies.empty()) RemoveBody(dummies.size() - 1);
}

bool Bay::IsOnPlayersPlane() const {
    return object().Get<PlaneBody>()->IsCurrent();
}

bool Bay::IsIssued() const {
    const auto* plane = object().Get<PlaneBody>();
    return !Sortie::on || (plane && plane->GetPlayerPlane());
}

void Loadout::Describe(TypeBuilder<Loadout>& type) {
    type.Field("bombType", &Loadout::bombType)
        .Field("bombs", &Loadout::bombs)
        .Field("rockets", &Loadout::rockets)
        .Field("hookObject", &Loadout::hookObject);
}

void BombBay::Describe(TypeBuilder<BombBay>& type) {
    type.Extends<Bay>()
        .Field("bombType", &BombBay::bombType)
        .Field("diveBomber", &BombBay::diveBomber)
        .Field("bombs", &BombBay::bombs)
        .Field("delay", &BombBay::delay)
        .Field("kg", &BombBay::kg)
        .Field("loadout", &BombBay::loadout)
        .Method("LoadBombs", &BombBay::LoadBombs);
}

Routine BombBay::FillSoon() {
    co_await Frames(2);
    FillBombs();
}

void BombBay::LoadBombs(int index) {
    // loadoutID starts at -1, so a Reload before any choice of loadout ends here and changes
    // nothing.
    if (index < 0 || index >= std::ssize(loadout)) return;
    loadoutID = index;
    const Loadout& load = loadout[index];
    // Compares racks, not indices: loadouts may share a rack, and a later entry must not hide the
    // one just shown.
    for (const Loadout& other : loadout) SetActive(other.hookObject, other.hookObject == load.hookObject);

    const int count = IsGunsOnly() ? 0 : load.bombs;
    // A load is either bombs or torpedoes. A torpedo loadout of 2 gives torpedos = 2 and bombs =
    // 0; a bomb loadout of 5 gives 0 and 5.
    const bool torpedoes = load.bombType == eMissile::torpedo;
    if (auto* rails = object().Get<RocketBay>()) rails->rockets = load.rockets;
    if (auto* rack = object().Get<TorpedoBay>()) {
        rack->torpedos = torpedoes ? count : 0;
        // Runs for a count of 0 too, which clears the old bodies and makes the full load 0.
        rack->Fill();
    } else if (torpedoes) {
        Log::Error("Bomb loudout has torpedos but there is no torpedo bay on the plane");
    }

    bombType = load.bombType;
    // maxBombs is set only here, so until a loadout is chosen NeedReload stays false, whatever
    // bombs holds.
    bombs = maxBombs = torpedoes ? 0 : count;
    FillBombs();
}

void BombBay::FillBombs() {
    ClearBodies();
    // One bomb goes on slot 0. Three bombs with five slots take slots 1 to 3; five bombs with four
    // slots also show just three bodies, on slots 1 to 3.
    const int first = bombs > 1 ? 1 : 0;
    for (int i = first; i < std::min<int>(first + bombs, std::ssize(slots)); ++i) {
        if (slots[i]) Hang(bombType, *slots[i]);
    }
}

bool BombBay::DropBomb(bool diveMode) {
    Missile* bomb = Take(bombType, bombs, delay);
    if (!bomb) return false;
    // The bombs that have no hook of their own go first.
    if (--bombs < std::ssize(dummies)) RemoveBody(0);

    bomb->SetupBomb(LaunchFrom(nullptr), diveMode);
    SoundManager::Play(eSoundFX::bomb_spawn, &bomb->object());
    if (IsOnPlayersPlane()) Radio::Message(eRadio::bombDropped);
    return true;
}

void TorpedoBay::Describe(TypeBuilder<TorpedoBay>& type) {
    type.Extends<Bay>()
        .Field("rocketType", &TorpedoBay::rocketType)
        .Field("torpedos", &TorpedoBay::torpedos)
        .Field("slotsBase", &TorpedoBay::slotsBase)
        .Field("delay", &TorpedoBay::delay);
}

Routine TorpedoBay::FillSoon() {
    co_await Frames(2);
    // Must come before Fill, which records the count as the full load; otherwise Reload would
    // bring the torpedoes back.
    if (!IsIssued()) torpedos = 0;
    Fill();
}

void TorpedoBay::Fill() {
    maxTorp = torpedos;
    ClearBodies();
    // The hangar slots are used only if there is one for each regular slot; releases go by the
    // regular slots in any case.
    for (Object* slot : !Sortie::on && slotsBase.size() == slots.size() ? slotsBase : slots) {
        if (!slot || std::ssize(dummies) >= torpedos) continue;
        if (Object* body = Hang(rocketType, *slot)) body->transform().SetLocalPosition(kDown * 0.5f);
    }
}

bool TorpedoBay::DropTorpedo() {
    Missile* torpedo = Take(rocketType, torpedos, delay);
    if (!torpedo) return false;
    // The lowered count is also the index of the last round: with 2 left it becomes 1, body 1 goes
    // and the torpedo leaves from slot 1. SlotFor wraps round when there are more rounds than
    // slots.
    RemoveBody(--torpedos);

    torpedo->SetupTorpedo(LaunchFrom(SlotFor(torpedos)));
    SoundManager::Play(eSoundFX::bomb_spawn, &torpedo->object());
    if (IsOnPlayersPlane()) {
        PlaneCamera::SetMissile(torpedo);
        Radio::Message(eRadio::torpedoDropped);
    }
    return true;
}

void RocketBay::Describe(TypeBuilder<RocketBay>& type) {
    type.Extends<Bay>()
        .Field("rocketType", &RocketBay::rocketType)
        .Field("rockets", &RocketBay::rockets)
        .Method("FillRockets", &RocketBay::FillRockets);
}

Routine RocketBay::FillSoon() {
    co_await Frames(3);
    if (!IsIssued()) rockets = 0;
    FillRockets();
}

void RocketBay::FillRockets() {
    // Zeroed before maxRockets is taken, so that Reload cannot restore rockets on a guns-only
    // mission.
    if (IsGunsOnly()) rockets = 0;
    maxRockets = rockets;
    ClearBodies();
    for (Object* slot : slots) {
        if (slot && std::ssize(dummies) < rockets) Hang(rocketType, *slot);
    }
}

bool RocketBay::Launch(const Vec3& aimPoint, float pause) {
    Missile* rocket = Take(rocketType, rockets, pause);
    if (!rocket) return false;
    RemoveBody(--rockets);

    Missile::Launch launch = LaunchFrom(SlotFor(rockets));
    // Unlike bombs and torpedoes, a rocket is not given the plane's speed.
    launch.velocity = {};
    // Turns the rocket from its slot to the aim point while keeping the slot's up direction;
    // without an aim point it leaves along the slot.
    if (IsAimPoint(aimPoint)) launch.rotation = LookRotation(aimPoint - launch.position, launch.rotation * kUp);
    rocket->Setup(launch);
    SoundManager::Play(eSoundFX::rocket_launch, &rocket->object());
    if (IsOnPlayersPlane()) Radio::MessageIfFree(eRadio::rocketDropped);
    return true;
}

}  // namespace dovrask
