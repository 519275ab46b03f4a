/*
 * Runs the small aids of flight: boost streaks, parts tied to dive mode, the mission area
 * countdown, the ground shadow, the mouse marker and an accelerometer readout. The components do
 * not call one another; they poll PlaneSteering, the camera or the input each frame, except for
 * the countdown, which checks once a second in a routine. Where something is switched on, its
 * vetoes are asked afterwards, so that the tutorial or an unused key's label can still hide it.
 */
#include "flight/hud/flight_aids.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/hud/controller_shortcut.h"
#include "flight/hud/message.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "foundation/language/trl.h"
#include "input/controller_input.h"
#include "ui/mui_input.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kAreaWarning = "tReturntoMissionArea";
// The sine of about 20 degrees. With the left arrow up, wayBack is -1, and the arrow changes to
// the right once outwards.x falls below -0.35.
constexpr float kWayBackSwaps = 0.35f;  // of the sine of the nose's angle off straight outwards

/// Thin wedges round the view's axis, each from beside the camera to a point far ahead.
MeshPtr MakeStreaks(int count) {
    MeshData mesh{.slots = {{}}};
    for (int i = 0; i < count; ++i) {
        Vec2 place{Random::Range(-50.0f, 50.0f), 0};
        place.y = Random::Range(-25.0f, 25.0f);
        // A quarter turn of the offset gives the tangent, so a wedge turns its flat side to the
        // view's axis. A place of (30, 10) gives a width of (-0.2, 0.6) to either side: the base
        // grows with the distance from the axis.
        const Vec2 width = Vec2(-place.y, place.x) * 0.02f;
        mesh.positions.insert(mesh.positions.end(),
                              {{place, Random::Range(200.0f, 300.0f)}, {place + width, 0}, {place - width, 0}});

        // Steps through three columns and five rows of the texture, so the pattern repeats after
        // 15 streaks. Streak 7 starts at (0.333, 1.4).
        const Vec2 corner{static_cast<float>(i % 3) * 0.333f, static_cast<float>(i % 5) * 0.7f};
        mesh.uv.insert(mesh.uv.end(), {corner + Vec2(0.15f, 1), corner, corner + Vec2(0.333f, 0)});
        // Wedges share no vertices: streak 2 uses 6, 7 and 8, which holds as long as three
        // positions are added per streak.
        for (int n = 0; n < 3; ++n) mesh.slots[0].push_back(3 * i + n);
    }
    return Mesh::Create(std::move(mesh));
}

template <class Vetoer>
void LetVeto(auto& item) {
    const Object& object = item.object();
    auto* vetoer = object.Get<Vetoer>();
    // The search ends at the direct parent; a vetoer higher up is not found.
    if (!vetoer && object.Parent()) vetoer = object.Parent()->Get<Vetoer>();
    if (vetoer) vetoer->UpdateVisibleItem(item);
}

/// What is switched on may still be hidden by the tutorial, or as the label of a key that is not in use.
void Switch(auto* item, bool on) {
    if (!item) return;
    item->SetEnabled(on);
    if (!on) return;
    // The vetoes must follow SetEnabled(true), which would otherwise undo what they hide.
    // Switching off needs none.
    LetVeto<TutorialVeto>(*item);
    LetVeto<ControllerShortcut>(*item);
}

}  // namespace

void Speed::Describe(TypeBuilder<Speed>& type) {
    type.Field("dropsCount", &Speed::dropsCount).Order(40);
}

void Speed::WhenStarted() {
    r = object().Get<MeshRenderer>();
    if (!r) {
        Log::Error("MeshFilter not found!");
        // LateUpdate uses r without a test, so the component must not go on without a renderer.
        return SetEnabled(false);
    }
    r->SetMesh(MakeStreaks(dropsCount));
}

void Speed::LateUpdate() {
    const PlaneBody* plane = PlaneSteering::GetPlane();
    // A throttle of 1 is full power without boost. PlaneCamera::t is tested here because the
    // streaks are laid on it below.
    const bool boosting = plane && plane->GetTrottle() >= 1.01f && PlaneCamera::t;
    r->SetEnabled(boosting);
    if (!boosting) return;

    transform().SetPosition(PlaneCamera::t->transform().Position());
    transform().SetRotation(PlaneCamera::t->transform().Rotation());
    // Adds throttle times frame time and wraps at 2, so that the number stays small on a long
    // flight: 1.99 + 0.03 becomes 0.02.
    offset = std::fmod(offset + Time::Delta() * plane->GetTrottle(), 2.0f);
    // Looking astern, the streaks have to run the other way, hence the sign. _SpeedA below is the
    // part of the throttle over 1, so 1.2 gives 0.2.
    ShaderGlobals().SetFloat("_SpeedY", PlaneSteering::IsInBackCannonsMode() ? -offset : offset);
    ShaderGlobals().SetFloat("_SpeedA", plane->GetTrottle() - 1);
}

void VisibleInDiveMode::Describe(TypeBuilder<VisibleInDiveMode>& type) {
    type.Field("show", &VisibleInDiveMode::show).Method("ChangedContents", &VisibleInDiveMode::ChangedContents);
}

bool VisibleInDiveMode::IsShown() const {
    return PlaneSteering::IsDiveMode() == show;
}

// The lists are gathered here and nowhere else, so this has to be called again when renderers or
// colliders are added below the object.
void VisibleInDiveMode::ChangedContents() {
    const auto pictures = object().GetAllInChildren<Renderer>();
    const auto areas = object().GetAllInChildren<Collider>();
    renderers.assign(pictures.begin(), pictures.end());
    colliders.assign(areas.begin(), areas.end());
    for (Renderer* picture : pictures) UpdateVisibleItem(*picture);
}

// Can hide but never show, so it may be called after anything that switches an item on, as
// HudLayout::SetTouchable does with its colliders.
void VisibleInDiveMode::UpdateVisibleItem(Component& item) const {
    if (!IsShown()) item.SetEnabled(false);
}

void VisibleInDiveMode::Update() {
    const bool shown = IsShown();
    // Works on a change alone, so that what others switch in between is left as it is. As
    // lastEnable starts out true, an object that begins hidden is switched off in the first
    // Update.
    if (std::exchange(lastEnable, shown) == shown) return;
    for (Renderer* picture : renderers) Switch(picture, shown);
    // While the buttons' colliders are off as a whole, a change of mode must not bring some of
    // them back.
    if (!PlaneSteering::AreInGameButtonsCollidersEnabled()) return;
    for (Collider* area : colliders) Switch(area, shown);
}

void ReturnToMissionArea::Describe(TypeBuilder<ReturnToMissionArea>& type) {
    type.Field("arrowRight", &ReturnToMissionArea::arrowRight).Field("arrowLeft", &ReturnToMissionArea::arrowLeft);
}

void ReturnToMissionArea::Validate(Findings& findings) const {
    findings.RequireTextKey(kAreaWarning);
}

Routine ReturnToMissionArea::Watch() {
    const float firstCheck = Time::Now() + 5;
    while (true) {
        // Cleared before each check, so that neither arrow nor warning outlasts its cause, even
        // when the plane is gone and Check is not called.
        SetActive(arrowLeft, false);
        SetActive(arrowRight, false);
        warning = false;
        if (PlaneSteering::GetPlane() && Time::Now() >= firstCheck) Check(*PlaneSteering::GetPlane());
        co_await Seconds(1);
    }
}

void ReturnToMissionArea::Check(PlaneBody& plane) {
    const Vec3 position = Level(plane.transform().Position());
    // The area is centred on the world's origin, so the position is also the way out. In the
    // plane's own axes, z is the cosine between nose and way out, and a positive x means that home
    // lies to the left.
    const Vec3 outwards = plane.transform().DirectionToLocal(Normalized(position));
    // A nose that swings towards home by a tenth of the cosine or more in a second is turning back, not wandering.
    const bool turningBack = outwards.z < std::exchange(lastOutwards, outwards.z) - 0.1f;
    if (Length(position) <= MIN_ALERT_DISTANCE || outwards.z <= -0.2f) {
        // Inside the area or heading home, the grace is set anew by distance: 10 at 2500, 5 at
        // 4250 and 0 at 6000. Whoever turns outwards again far away has less time.
        counter = RoundToInt(kGrace * InverseLerp(MAX_ALERT_DISTANCE, MIN_ALERT_DISTANCE, Length(position)));
        wayBack = 0;
    } else if (!turningBack && --counter < 0) {
        // Set before the hit, so that whatever the hit sets off can already ask Deserted(). A
        // counter of 0 is still shown for one check; the next one ends here.
        deserted = true;
        plane.object().Send("Hit", 10000);
    } else {
        // Flying straight out, either way round is as short: the side once shown holds until the nose is well over
        // to the other, or the arrow would swap sides with every sway of the wings.
        if (wayBack == 0 || outwards.x * static_cast<float>(wayBack) > kWayBackSwaps) wayBack = outwards.x > 0 ? -1 : 1;
        // Lasts a little longer than the second between checks, so that the text does not flicker.
        Message::Show(fmt::format("{} {}s", Trl::Get(kAreaWarning), counter), 1.2f);
        SetActive(wayBack < 0 ? arrowLeft : arrowRight, true);
        warning = true;
    }
}

void PlaneShadow::Describe(TypeBuilder<PlaneShadow>& type) {
    type.Order(40);
}

void PlaneShadow::WhenCreated() {
    r = object().Get<Renderer>();
}

void PlaneShadow::LateUpdate() {
    PlaneBody* plane = PlaneSteering::GetPlane();
    std::optional<CastHit> ground;
    if (plane && plane->shadow) {
        // Starts 10 units ahead of the plane and reaches 100 down; with no ground in that range
        // there is no shadow.
        ground =
            Physics::Raycast({plane->transform().PointToWorld(kForward * 10.0f), kDown}, 100, AIPilot::groundLayerMask);
    }
    r->SetEnabled(ground.has_value());
    if (!ground) return;

    // Picture and size are set once for each change of plane, not per frame.
    if (std::exchange(lastPlane, plane) != plane) {
        r->OwnMaterial().SetTexture("_MainTex", plane->shadow);
        // The picture is a quarter wider than the wings.
        if (const auto* box = plane->object().Get<BoxCollider>())
            transform().SetLocalScale(Vec3(1.25f * box->Size().x));
    }
    // Raised by one unit to keep it out of the ground's own surface. It faces along the slope's
    // normal and turns with the plane's heading.
    transform().SetPosition(ground->point + kUp);
    transform().LookAlong(-ground->normal, plane->transform().Forward());
}

void MousePointer::LateUpdate() {
    const Object* parent = object().Parent();
    const Camera* camera = MUI_Input::GetCamera();
    // Measured from the middle in half screen heights: at 1600 x 900, pixel (1250, 450) gives (1,
    // 0).
    const Vec2 pointer = (2.0f * Input::MousePosition() - Screen::Size()) / Screen::Size().y;
    const bool shown = parent && camera && PlaneSteering::steeringEnabled && ControllerInput::SteersWithMouse() &&
                       Time::Scale() > 0 && Length(pointer) > ControllerInput::kMouseNeutral;
    for (Renderer* picture : object().GetAllInChildren<Renderer>()) picture->SetEnabled(shown);
    if (!shown) return;

    const Vec2 origin(camera->WorldToScreen(parent->transform().PointToWorld({})));
    // How many pixels one unit of the parent covers, which turns the mouse's pixels into a local
    // position: 200 pixels from the origin at 50 per unit is 4.
    const float pixelsPerUnit = camera->WorldToScreen(parent->transform().PointToWorld({1, 0, 0})).x - origin.x;
    // Zero would divide by zero and a negative value would mirror the place, so the marker stays
    // where it was.
    if (pixelsPerUnit <= 0) return;
    const Vec2 place = (Input::MousePosition() - origin) / pixelsPerUnit;
    transform().SetLocalPosition({place, transform().LocalPosition().z});
}

void DisplayAcceleration::Update() {
    const Vec3 tilt = Input::Acceleration();
    SetText(object().Get<TextMesh>(), fmt::format("{}\n{}\n{}", tilt.x, tilt.y, tilt.z));
}

}  // namespace dovrask
