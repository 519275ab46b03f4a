#include "flight/hud/radar.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/hud/flight_aids.h"
#include "flight/hud/hud_layout.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "foundation/settings/mui_data.h"
#include "foundation/testing_switches.h"

namespace dovrask {
namespace {

/// Beyond this, whatever is not a plane is only a dot.
constexpr float kFar = 1100;
constexpr float kHealthRange = 650;
/// The cosine of the cone round the view in which an enemy needs no arrow.
constexpr float kInView = 0.85f;
/// Farther than this beyond its centre, no part of the player's plane can cover a symbol.
constexpr float kOwnPlaneReach = 25;

/// A unit square that stands on its origin.
const MeshPtr& Pennant() {
    static const MeshPtr mesh = Mesh::Create({.positions = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}},
                                              .uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                              .slots = {{0, 1, 2, 0, 2, 3}}});
    return mesh;
}

/// The roll of an arrow that points right when it is 0.
float RollTowards(const Vec3& offset, const Transform& camera) {
    if (PlaneSteering::IsBombMode()) {
        const Vec3 bearing = Normalized(Level(offset));
        const Vec3 ahead = Cross(camera.Right(), kUp);
        const float rise = Dot(bearing, Normalized(ahead)) * 90;
        return Dot(bearing, camera.Right()) > 0 ? rise : 180 - rise;
    }
    const float rise = Normalized(offset).y * 90;
    return Dot(offset, camera.Right()) > 0 ? rise : 180 - rise;
}

}  // namespace

void Radar::Describe(TypeBuilder<Radar>& type) {
    type.Field("on", &Radar::on);
}

void Radar::Add(Hull& hull) {
    if (radarOff || hull.party == eParty::none || hull.radarType == eRadarType::none) return;
    if (const Object* symbol = Templates::Place("RadarSymbol", {&hull.object()})) {
        const int entry = PlaneSteering::IsPlayer(&hull) ? 0 : ToInt(hull.party) + (hull.isObjective ? 4 : 0);
        symbol->Get<RadarSymbol>()->Setup(hull, c[entry]);
    }
}

void RadarSymbol::Describe(TypeBuilder<RadarSymbol>& type) {
    type.Field("limit", &RadarSymbol::limit).Field("iconScale", &RadarSymbol::iconScale).Order(30);
}

void RadarSymbol::WhenCreated() {
    auto* picture = object().Get<MeshRenderer>();
    picture->SetMesh(Pennant());
    picture->SetEnabled(false);
    r = picture;
}

void RadarSymbol::Setup(Hull& marked, const Color& sideColor) {
    hull = marked;
    color = sideColor.WithAlpha(0);
    r->OwnMaterial().SetColor("_Color", color);
}

bool RadarSymbol::IsWanted() const {
    if (!PlaneCamera::t || TestingSwitches::AreObjectsIconsHidden()) return false;
    return hull->party != eParty::friend_ || hull->isObjective || MUI_data::Get(eCheck::friendsOnRadar);
}

void RadarSymbol::LateUpdate() {
    if (!hull || !hull->IsAlive()) return object().Destroy();
    if (!IsWanted()) return r->SetEnabled(false);

    const Transform& camera = PlaneCamera::t->transform();
    const Vec3 offset = hull->transform().Position() - camera.Position();
    const float distance = Length(offset);
    const float alignment = Dot(Normalized(offset), camera.Forward());
    InformArrow(alignment);

    r->SetEnabled(false);
    if (alignment <= 0 || distance < limit.x || distance > limit.y) return;
    Show(camera, distance);
    const Rect area = ScreenArea();
    r->SetEnabled(!HudStack::Covers(area) && !Crowded(area));
    if (!r->IsEnabled()) return;
    // A plane in the player's sights turns lazily, to be easier to keep there.
    if (hull->plane && distance < 590 && alignment > 0.9f && !hull->plane->IsCurrent()) hull->plane->SlowTurn(0.6f);
}

/// Where the pennant lies on the screen, in pixels. A mark that would slip under the gauges or a text of the HUD waits
/// until the target comes out again.
Rect RadarSymbol::ScreenArea() const {
    const Camera* camera = PlaneCamera::t->Get<Camera>();
    if (!camera) return {Vec2(kInfinity), Vec2(-kInfinity)};
    // Two opposite corners of the pennant, which faces the camera.
    const Vec2 corner(camera->WorldToScreen(transform().PointToWorld({-0.5f, 0, 0})));
    const Vec2 opposite(camera->WorldToScreen(transform().PointToWorld({0.5f, 1, 0})));
    return {glm::min(corner, opposite), glm::max(corner, opposite)};
}

/// Friends that stand together, as on an airfield or in a formation, share one mark rather than making a cloud of them.
/// An enemy's mark is never left out.
bool RadarSymbol::Crowded(const Rect& area) const {
    if (hull->party != eParty::friend_) return false;
    if (std::exchange(friendsFrame, Time::Frame()) != Time::Frame()) friendsShown.clear();
    if (std::ranges::any_of(friendsShown, [&](const Rect& other) { return other.Overlaps(area); })) return true;
    friendsShown.push_back(area);
    return false;
}

void RadarSymbol::InformArrow(float alignment) const {
    if (hull->party == eParty::friend_) return;
    if (alignment >= kInView) {
        RadarArrows::Hide();
    } else if (!PlaneSteering::IsBombMode() || hull->IsOnGround()) {
        RadarArrows::AddNearest(*this);
    }
}

void RadarSymbol::Show(const Transform& camera, float distance) {
    const bool far = !hull->plane && distance > kFar;
    const float size = iconScale * distance * PlaneCamera::currentFOV / 60 * MUI_data::scale * (far ? 0.6f : 1);
    transform().SetRotation(camera.Rotation());
    transform().SetLocalScale(Vec3(size / hull->transform().Scale().x));

    const int shape = ToInt(far ? eRadarType::round : hull->radarType) - 1;
    if (std::exchange(cell, shape) != shape) r->OwnMaterial().SetTextureOffset({static_cast<float>(cell) / 4, 0});
    const float health = distance < kHealthRange ? std::max(hull->GetHPPercent(), 0.1f) : 0;
    if (std::exchange(color.a, health) != health) r->OwnMaterial().SetColor("_Color", color);
}

void RadarArrows::Describe(TypeBuilder<RadarArrows>& type) {
    type.Field("arrow", &RadarArrows::arrow).Order(35);
}

void RadarArrows::AddNearest(const RadarSymbol& symbol) {
    if (PlaneSteering::aimTarget) return;
    const Vec3 offset = symbol.transform().Position() - PlaneCamera::t->transform().Position();
    if (!nearest || SqrLength(offset) <= SqrLength(*nearest)) nearest = offset;
}

void RadarArrows::Update() {
    nearest.reset();
    show = true;
}

void RadarArrows::LateUpdate() {
    // The symbols give way to the player's own plane, which lies between them and the camera.
    if (const PlaneBody* plane = PlaneSteering::GetPlane(); plane && PlaneCamera::t) {
        const float behind = Length(plane->transform().Position() - PlaneCamera::t->transform().Position());
        ShaderGlobals().SetFloat("_SymbolDepth", behind + kOwnPlaneReach);
    }
    // While the way back into the mission area is shown, the enemy's arrow would lead the other way.
    const bool needed =
        nearest && show && PlaneCamera::t && !PlaneSteering::IsDiveMode() && !ReturnToMissionArea::Warning();
    SetActive(arrow, needed);
    if (needed && arrow) arrow->transform().SetLocalAngles({0, 0, RollTowards(*nearest, PlaneCamera::t->transform())});
}

}  // namespace dovrask
