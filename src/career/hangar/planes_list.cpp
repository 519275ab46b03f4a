/*
 * Fills a grid with a tag for each catalogue type and lets a click on a tag choose what stands in
 * the hangar. The list rebuilds its tags each time it is enabled and hands each one an id. A tag
 * keeps only that id and looks the career's record up again when clicked, so a plane bought in the
 * meantime opens as an owned one. Without a PlayerPlanes instance the list stays empty.
 */
#include "career/hangar/planes_list.h"

#include "career/base/message_box.h"
#include "career/hangar/plane_sheet.h"
#include "career/hangar/player_planes.h"
#include "career/shop/purchase_button.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "missions/tutorial/tutorial.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr int kFirstPlanes = 2;
constexpr Color kForSale{0.8f, 0.8f, 0.8f};
constexpr Color kForSalePicture{0.75f, 0.75f, 0.75f};

}  // namespace

void PlanesListBase::Describe(TypeBuilder<PlanesListBase>& type) {
    type.Field("planeTag", &PlanesListBase::planeTag)
        .Needed()
        .Field("columns", &PlanesListBase::columns)
        .Field("step", &PlanesListBase::step);
}

void PlanesListBase::WhenEnabled() {
    tags.Clear();
    if (!PlayerPlanes::instance) return;
    // Owning a premium plane opens the whole list too: with 2 non-premium planes out of 3, 2 < 3
    // holds.
    const bool shopIsOpen = Tutorial::ShowPlanesShop() || Player::GetNonPremiumPlanesCount() < Player::GetPlanesCount();
    for (const std::string& id : PlayerPlanes::instance->Catalogue()) {
        if (!shopIsOpen && tags.Count() == kFirstPlanes) break;
        tags.Add(*planeTag, tags.NextCell(columns, step)).Get<PlaneTagBase>()->SetPlane(id);
    }
}

void PlaneTagBase::Describe(TypeBuilder<PlaneTagBase>& type) {
    type.Field("tn", &PlaneTagBase::tn)
        .Needed()
        .Field("ts", &PlaneTagBase::ts)
        .Field("tp", &PlaneTagBase::tp)
        .Field("iapPrice", &PlaneTagBase::iapPrice)
        .Field("iapIcon", &PlaneTagBase::iapIcon)
        .Field("portrait", &PlaneTagBase::portrait)
        .Needed()
        .Field("openHangar", &PlaneTagBase::openHangar)
        .Needed()
        .Field("openShop", &PlaneTagBase::openShop)
        .Needed()
        .Method("Click", &PlaneTagBase::Click);
}

void PlaneTagBase::SetPlane(std::string_view id) {
    prefabID = id;
    const PlaneBody& type = *PlayerPlane::GetBody(id);
    const PlayerPlanePtr owned = Player::GetPlayerPlane(id);
    portrait->OwnMaterial().SetTexture("_MainTex", type.icon);
    portrait->OwnMaterial().SetColor("_Color", owned ? kWhite : kForSalePicture);
    SetText(tn, type.GetPlaneNameShort());
    SetActive(ts, owned != nullptr);
    SetActive(tp, !owned);
    SetActive(iapPrice, false);
    SetActive(iapIcon, false);
    if (owned) {
        const StateLine state = PlaneSheet::State(*owned);
        // Only the first line of the state goes on the tag. Without a line break find returns npos
        // and substr keeps the whole text.
        SetText(ts, state.text.substr(0, state.text.find('\n')));
        tn->color = ts->color = state.color;
    } else {
        PlayerPlanes::ShowPrice(*tp, iapPrice, type);
        // ShowPrice has just chosen between the two prices, so the mark follows the store price's
        // own active flag.
        SetActive(iapIcon, iapPrice && iapPrice->object().IsActiveSelf());
        tn->color = kForSale;
    }
}

void PlaneTagBase::Click() const {
    if (const PlayerPlanePtr owned = Player::GetPlayerPlane(prefabID)) {
        PlayerPlanes::instance->LoadPlane(Player::GetPlaneIndex(owned.get()));
        openHangar->Send("Click");
    } else {
        PlayerPlanes::instance->StartPlaneShop(prefabID);
        openShop->Send("Click");
    }
}

void ShowWhenCurrentPlaneDamaged::Update() {
    const PlayerPlane* plane = PlayerPlanes::playerPlane.get();
    object().Get<Renderer>()->SetEnabled(plane && plane->state == ePlaneState::damaged && !MessageBox::IsOpen());
    // Always starts from the scale saved at creation, so the pulses do not build up; the factor
    // runs between 0.8 and 1.2.
    transform().SetLocalScale(scale * (1 + 0.2f * std::sin(3 * Time::Now())));
}

}  // namespace dovrask
