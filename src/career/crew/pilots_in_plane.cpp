/*
 * Lays out a button for each seat of the plane on the stand and opens the pilot list when one is
 * clicked. The buttons are rebuilt when the current plane changes, and also after the object is
 * enabled again, since that forgets the plane; this is how a newly seated pilot's face appears.
 * The clicked seat is kept in a static, which outlives the buttons.
 */
#include "career/crew/pilots_in_plane.h"

#include "career/crew/menu_pilots.h"
#include "career/hangar/player_planes.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "ui/navigation/selection_window.h"

namespace dovrask {

void PilotsInPlane::Describe(TypeBuilder<PilotsInPlane>& type) {
    type.Field("icon", &PilotsInPlane::icon)
        .Needed()
        .Field("step", &PilotsInPlane::step)
        .Field("rows", &PilotsInPlane::rows);
}

void PilotsInPlane::Update() {
    if (Player::basicMode || plane == PlayerPlanes::currentPlane) return;
    plane = PlayerPlanes::currentPlane;
    buttons.Clear();
    const PlayerPlane& record = *PlayerPlanes::playerPlane;
    for (const ePilotSkill role : record.GetPilotTypes()) {
        const int seat = buttons.Count();
        // Seats run down a column and then on to the next. With 5 rows, seat 6 lands in column 1,
        // one step down; rows must not be 0.
        Object& button = buttons.Add(*icon, step * Vec2(seat / rows, -(seat % rows)));
        button.Get<PilotButton>()->SetSeat(seat, role, Player::GetPilot(record.GetPilotID(seat)).get());
    }
    // A gamepad comes back to the seat it has just filled.
    const int chosen = std::exchange(selectSeatAfterFill, -1);
    // The remembered seat is checked against the count, as the plane now shown may have fewer
    // seats than the one clicked.
    auto* window = object().GetInParents<ControllerSelectionWindow>();
    if (window && chosen >= 0 && chosen < buttons.Count()) window->SelectObject(buttons.All()[chosen]);
}

void PilotButton::Describe(TypeBuilder<PilotButton>& type) {
    type.Field("portrait", &PilotButton::portrait)
        .Field("icon", &PilotButton::icon)
        .Needed()
        .Field("hand", &PilotButton::hand)
        .Field("menu", &PilotButton::menu)
        .Needed()
        .Method("Click", &PilotButton::Click);
}

void PilotButton::SetSeat(int index, ePilotSkill role, const Pilot* seated) {
    seat = index;
    pilotType = role;
    icon->OwnMaterial().SetTexture("_MainTex", Texture::Find(fmt::format("Base/Role_{}", ToInt(role))));
    // A null pilot means an empty seat, which shows the hand in place of the portrait.
    SetActive(hand, !seated);
    SetActive(portrait, seated);
    if (seated) portrait->SetMaterial(seated->GetMaterial());
}

void PilotButton::Click() const {
    PilotsInPlane::selectSeatAfterFill = seat;
    menu->Assign(seat, pilotType);
}

}  // namespace dovrask
