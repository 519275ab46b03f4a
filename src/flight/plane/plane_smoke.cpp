/*
 * Lights up to two trails on a plane and carries them over to its wreck. WhenCreated registers the
 * component with the parent PlaneBody, through which the wreck later reaches it to call Attach
 * and, at the end of the fall, Detatch.
 */
#include "flight/plane/plane_smoke.h"

#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "flight/effects/fx_manager.h"
#include "flight/plane/plane_body.h"

namespace dovrask {

void PlaneSmoke::Describe(TypeBuilder<PlaneSmoke>& type) {
    type.Field("bomber", &PlaneSmoke::bomber);
}

void PlaneSmoke::WhenCreated() {
    if (!object().Parent()) return object().Destroy();
    if (auto* plane = object().Parent()->Get<PlaneBody>()) plane->smoke = this;
}

void PlaneSmoke::Smoke1() {
    if (fx1) return;
    if (Random::Range(0, 2) == 0) ChangeSide();
    fx1 = Light(Random::Range(0, 2) == 0 ? eFX::smoke_White : eFX::smoke_Black);
}

void PlaneSmoke::Smoke2() {
    if (fx2) return;
    // The flip is unconditional here, so the fire starts on the opposite side from a Smoke1 trail.
    ChangeSide();
    constexpr std::array kBomberFires{eFX::smoke_BlackFireBomber1, eFX::smoke_BlackFireBomber2};
    fx2 = Light(bomber ? Random::Pick(kBomberFires) : eFX::smoke_BlackFire);
}

void PlaneSmoke::ChangeSide() {
    transform().SetLocalPosition(transform().LocalPosition() * Vec3(-1, 1, 1));
}

FX_Effect* PlaneSmoke::Light(eFX effect) {
    FX_Effect* trail = FX_Manager::Get(effect, transform().Position());
    if (trail) {
        // The trail hangs on the plane, not on this object, so a later ChangeSide does not drag a
        // burning trail across.
        trail->object().SetParent(object().Parent());
        trail->transform().SetLocalRotation({});
    }
    return trail;
}

void PlaneSmoke::Attach(Object& carrier) {
    object().SetParent(&carrier);
    for (FX_Effect* trail : {fx1.Get(), fx2.Get()}) {
        if (trail) trail->object().SetParent(&carrier);
    }
}

void PlaneSmoke::Detatch() {
    for (FX_Effect* trail : {fx1.Get(), fx2.Get()}) {
        if (trail) trail->DieDown(4);
    }
    fx1 = fx2 = nullptr;
}

}  // namespace dovrask
