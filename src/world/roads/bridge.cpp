/*
 * Builds a bridge between two points out of a span and an end piece. Generate measures the span,
 * works out how many are needed, places and turns the bridge, and then stretches and copies the
 * pieces. Messages to the spans give them their party and the object to tell of their destruction.
 */
#include "world/roads/bridge.h"

#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

float LengthOf(const Object* span) {
    const Renderer* renderer = span ? span->GetInChildren<Renderer>() : nullptr;
    return renderer ? renderer->WorldBounds().Size().z : 0;
}

void Fit(Object& piece, float stretch, const Vec3& position) {
    piece.transform().SetLocalScale(piece.transform().LocalScale() * Vec3(1, 1, stretch));
    piece.transform().SetLocalRotation({});
    piece.transform().SetPosition(position);
    piece.SetActive(true);
}

}  // namespace

void Bridge::Describe(TypeBuilder<Bridge>& type) {
    type.Field("prefab", &Bridge::prefab)
        .Field("prefabEnd", &Bridge::prefabEnd)
        .Method("Destroyed", &Bridge::Destroyed);
}

void Bridge::Validate(Findings& findings) const {
    findings.Require(LengthOf(prefab) > 0 && prefabEnd, "needs a span and an end piece");
    findings.RequireMethod(prefab, "SetObjective", true);
}

void Bridge::Generate(const Vec3& posS, const Vec3& posE) {
    // Has to be measured before the bridge is turned, as world bounds lie along the world's axes.
    const float length = LengthOf(prefab);
    if (length <= 0) return Log::Error("The bridge {} has no span", object().Name());

    const Vec3 gap = Level(posE - posS);
    // Rounds to the nearest count, and the pieces are stretched to suit: 260 metres with a span of
    // 100 give ceil(2.1) = 3 spans of 86.7.
    const int spans = std::max(static_cast<int>(std::ceil(Length(gap) / length - 0.5f)), 1);
    const Vec3 pitch = gap / static_cast<float>(spans);
    // Reads the bridge's position when called, so it may be used only once SetPosition below has
    // run.
    const auto centreOf = [&](int span) { return transform().Position() + pitch * (static_cast<float>(span) + 0.5f); };

    transform().SetPosition({posS.x, kDeckHeight, posS.z});
    transform().LookAlong(gap);
    count = 1;

    Fit(*prefab, Length(pitch) / length, centreOf(0));
    // Counting down leaves the prefab until last, so the copies are taken before it gets messages
    // of its own.
    for (int i = spans - 1; i >= 0; --i) {
        Object& span = i == 0 ? *prefab : prefab->Copy({.parent = &object(), .position = centreOf(i)});
        span.Send("SetDestroyCallback", object());
        span.Send("SetParty", i == spans / 2 ? party : eParty::none);
        if (i == spans / 2 && i > 0) span.Send("SetObjective", isObjective);
    }
    if (!prefabEnd) return;
    Fit(*prefabEnd, Length(pitch) / length, centreOf(0));
    prefabEnd->Copy({.parent = &object(), .position = centreOf(spans - 1)}).transform().Yaw(180);
}

}  // namespace dovrask
