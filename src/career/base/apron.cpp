/*
 * Each update fills the places not yet taken, in the order of the career's planes. The count moves
 * on even past a plane without a prefab, and planes beyond the last place are not shown.
 */
#include "career/base/apron.h"

#include "engine/scene/type_builder.h"
#include "records/player.h"

namespace dovrask {

void Apron::Describe(TypeBuilder<Apron>& type) {
    type.Field("places", &Apron::places);
}

void Apron::Update() {
    for (; parked < std::min(places.size(), Player::Career().planes.size()); ++parked) {
        const PlayerPlane& record = *Player::Career().planes[parked];
        if (const Object* type = record.GetPrefab()) record.Paint(type->Copy({.parent = places[parked]}));
    }
}

}  // namespace dovrask
