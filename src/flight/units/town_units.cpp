#include "flight/units/town_units.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "flight/sortie.h"
#include "flight/units/army_manager.h"
#include "flight/units/track.h"
#include "foundation/settings/mui_data.h"
#include "world/location/mission_scenery.h"

namespace dovrask {

void UnitPlaceholder::Describe(TypeBuilder<UnitPlaceholder>& type) {
    type.Field("type", &UnitPlaceholder::type)
        .Field("track", &UnitPlaceholder::track)
        .Field("addFactory", &UnitPlaceholder::addFactory);
}

Object* UnitPlaceholder::CreateUnit(eNation nation, eParty party) const {
    const Object* kind = ArmyManager::Get(nation, type);
    if (!kind) return nullptr;

    Object& unit = kind->CopyAt(transform().Position(), transform().Rotation());
    unit.Send("SetParty", party);
    unit.Send("SetObjective", false);
    if (addFactory) unit.Add<Factory>();
    unit.Offer("DestroyRoadVechicle");
    unit.Offer("RestorePositionOnMission");
    // Assigned before TrackVehicle::WhenStarted looks for a loop, this keeps the unit from falling
    // back on the scene's first Track.
    if (track) unit.Add<TrackVehicle>().track = track;
    return &unit;
}

void TownVehicle::Describe(TypeBuilder<TownVehicle>& type) {
    type.Extends<UnitPlaceholder>().Field("spawnAtNightOnly", &TownVehicle::spawnAtNightOnly);
}

void TownVehicle::WhenStarted() {
    if (spawnAtNightOnly && !MissionScenery::night()) return object().Destroy();
    Run(Replace());
}

Routine TownVehicle::Replace() {
    co_await Frames(3);
    const eParty owner = Sortie::on ? Sortie::townBridgeParty() : eParty::none;
    if (owner == eParty::enemy) {
        CreateUnit(Sortie::enemyNation(), eParty::enemy);
    } else if (owner != eParty::none) {
        CreateUnit(Sortie::nation(), eParty::friend_);
    }
    object().Destroy();
}

void BaseVehicle::Describe(TypeBuilder<BaseVehicle>& type) {
    type.Extends<UnitPlaceholder>();
}

Routine BaseVehicle::Replace() {
    co_await Frames(4);
    // WhenEnabled starts this routine at each enabling; the latch lets only the first to get here
    // make a unit.
    if (std::exchange(initialized, true)) co_return;

    // The unit may become a child of this object below, so the marker's own scale must not carry
    // over to it.
    transform().SetLocalScale(Vec3(1));
    Object* unit = CreateUnit(Sortie::nation(), eParty::friend_);
    if (Sortie::on) co_return object().Destroy();
    if (unit) unit->SetParent(&object());
    if (auto* marker = object().Get<Renderer>()) marker->SetEnabled(false);
}

Routine Factory::Enlist() {
    co_await NextFrame();
    // The Ref empties when the old scene's object goes, so the first Factory of a new scene resets
    // the counters. Counting waits two more frames, so Factories that start together are past this
    // reset before one of them adds itself.
    if (!census) {
        census = Object::Create("Factories");
        count = max = 0;
    }
    co_await Frames(2);
    // A Factory destroyed during the waits above was not added, and this flag keeps WhenDestroyed
    // from subtracting it.
    counted = true;
    ++count;
    ++max;
    if (MissionScenery::townType() == eqType::PLANES) co_return;
    object().Send("SetObjective", true);
    object().Send("SetParty", MissionScenery::townParty());
}

void Factory::WhenDestroyed() {
    if (counted) --count;
}

void SpotlightTurret::Describe(TypeBuilder<SpotlightTurret>& type) {
    type.Field("turret", &SpotlightTurret::turret).Field("barrel", &SpotlightTurret::barrel);
}

void SpotlightTurret::WhenStarted() {
    if (!turret || !barrel) return SetEnabled(false);
    elevation = static_cast<float>(Random::Range(-80, -40));
    bearing = static_cast<float>(Random::Range(0, 360));
}

void SpotlightTurret::Update() {
    if (time <= Time::Now()) {
        time = Time::Now() + static_cast<float>(Random::Range(5, 15));
        speedY = static_cast<float>(Random::Range(-50, 50));
        speedX = static_cast<float>(Random::Range(1, 5));
    }
    // Between the limits dir keeps its value, so the beam swings from one to the other. From -75
    // it climbs past -40, then sinks until it is below -70. speedX is positive, so dir alone sets
    // the direction.
    if (elevation < -70) dir = 1;
    if (elevation > -40) dir = -1;
    elevation += speedX * dir * Time::Delta();
    bearing = WrapAngle(bearing + speedY * Time::Delta());
    barrel->transform().SetLocalAngles({elevation, 0, 0});
    turret->transform().SetLocalAngles({0, bearing, 0});
}

void TownSiren::WhenStarted() {
    audios = object().Get<AudioSource>();
}

void TownSiren::Update() {
    const float volume = MUI_data::GetFloat(eSlider::volumeBattle);
    // The source's own volume serves as the memory of the last setting, so starting and stopping
    // happen only when the slider has moved.
    if (!audios || audios->volume == volume) return;
    audios->volume = volume;
    if (volume < 0.1f) {
        audios->Stop();
    } else if (!audios->IsPlaying()) {
        audios->Play();
    }
}

}  // namespace dovrask
