/*
 * Switches between two models by distance, on a timer rather than every frame. After a random
 * delay each object keeps polling, and compares squared distances so that no root is needed. The
 * shared switch is read once at the start, so setting it later does not stop a poll already
 * running.
 */
#include "world/location/l_o_d.h"

#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "world/location/location.h"

namespace dovrask {

void L_O_D::Describe(TypeBuilder<L_O_D>& type) {
    type.Field("distLOD", &L_O_D::distLOD)
        .Field("distHideAll", &L_O_D::distHideAll)
        .Field("hiRes", &L_O_D::hiRes)
        .Field("lowRes", &L_O_D::lowRes)
        .Field("warningOnMissingLOD", &L_O_D::warningOnMissingLOD)
        .Method("SetCloseLOD", &L_O_D::SetCloseLOD);
}

void L_O_D::SetCloseLOD() {
    SetActive(hiRes, true);
    SetActive(lowRes, false);
}

void L_O_D::WhenStarted() {
    if (off) return;
    if (warningOnMissingLOD && !hiRes) Log::Warning("Missiong hi res lod in object {}", object().Name());
    if (warningOnMissingLOD && !lowRes) Log::Warning("Missiong low res lod in object {}", object().Name());
    Run(Poll());
}

Routine L_O_D::Poll() {
    constexpr float kInterval = 0.32f;
    constexpr float kLongestStagger = 0.3f;  // so that many objects do not all check in one frame
    co_await Seconds(Random::Range(0.0f, kLongestStagger));
    for (;;) {
        const Vec3 position = transform().Position();
        const FlightView* flight = FlightView::current;
        // Without a flight camera and with mul at 0.8, an object 460 metres from the origin counts
        // as 211600 / 0.8 = 264500. That is past 500 squared, so it shows the plain model.
        const float squared = flight ? SqrLength(position - flight->transform().Position()) : SqrLength(position) / mul;
        SetActive(hiRes, squared < distLOD * distLOD);
        SetActive(lowRes, squared > distLOD * distLOD && squared < distHideAll * distHideAll);
        co_await Seconds(kInterval);
    }
}

}  // namespace dovrask
