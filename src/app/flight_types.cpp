/*
 * Registers the component types of a flight, from planes and weapons to effects, ground and sea
 * units and the heads-up display. It sets no hooks itself: what the flight asks through Sortie is
 * filled in by the career's and the missions' registrations. A flight therefore needs those two to
 * have run as well.
 */
#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/effects/fx_manager.h"
#include "flight/effects/killwater.h"
#include "flight/effects/small_effects.h"
#include "flight/effects/wrecks.h"
#include "flight/hud/controller_shortcut.h"
#include "flight/hud/crosshair.h"
#include "flight/hud/flight_aids.h"
#include "flight/hud/hud_layout.h"
#include "flight/hud/message.h"
#include "flight/hud/planes_list.h"
#include "flight/hud/radar.h"
#include "flight/plane/plane_body.h"
#include "flight/plane/plane_destroyed.h"
#include "flight/plane/plane_smoke.h"
#include "flight/plane/stuka_siren.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/player/proving_ground.h"
#include "flight/player/virtual_joystick.h"
#include "flight/sound/music_manager.h"
#include "flight/sound/radio.h"
#include "flight/sound/sound_manager.h"
#include "flight/units/army_manager.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"
#include "flight/units/track.h"
#include "flight/units/train.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "flight/weapons/cannon_ai.h"

namespace dovrask {

void RegisterFlightTypes() {
    RegisterTypes<Hull, AIPilot, InitiateLayerMasks, PlaneBody, PlaneSmoke, PlaneDestroyed, PlanePart, StukaSiren>();
    RegisterTypes<PlaneSteering, PlaneCamera, ProvingGround, VirtualJoystick>();
    RegisterTypes<Message, Radio, SoundManager, SoundPack, MusicManager2>();
    // The player's and the computer's guns are separate types, and so are the three kinds of bay,
    // so each needs its own entry.
    RegisterTypes<Missile, MissileManager, Cannon, Cannon20mm, CannonAI, BombBay, TorpedoBay, RocketBay>();
    RegisterTypes<FX_Effect, FX_Manager, Killwater, DestroyedBaloon, SinkingShip, BarrelFireRotator, ParticleMover,
                  FakeMissile, DamageMaterial, DeleteTimed, ResetParticleOnEnable, TestPlaneBones>();
    // TownVehicle and TownSiren are registered here with the other units, not in
    // RegisterTownTypes, which covers roads, houses and terrain tools.
    RegisterTypes<Squadron, SpawnArea, ArmyManager, EquipmentList, RoadVehicle, ConvoySetup, StickToGround, Train,
                  TrainSetup, Ship, ShipFormation, Track, TrackBoat, TrackVehicle, TrackVehicleBoat, TownVehicle,
                  BaseVehicle, Factory, SpotlightTurret, TownSiren, MapIcon>();
    // PlanesList and PlaneTag are the flight's own; the hangar's counterparts, PlanesListBase and
    // PlaneTagBase, are registered with the career.
    RegisterTypes<HudLayout, HudStack, HudText, Crosshair, CrosshairAim, Radar, RadarSymbol, RadarArrows, Speed,
                  VisibleInDiveMode, ReturnToMissionArea, PlaneShadow, DisplayAcceleration, MousePointer, PlanesList,
                  PlaneTag, ControllerShortcut>();
}

}  // namespace dovrask
