#include "flight/player/proving_ground.h"

#include "career/records/player.h"
#include "career/records/player_plane.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/units/squadron.h"
#include "missions/sortie/mission.h"

namespace dovrask {

void ProvingGround::Describe(TypeBuilder<ProvingGround>& type) {
    type.Field("finishedMissions", &ProvingGround::finishedMissions).Field("loadouts", &ProvingGround::loadouts);
}

void ProvingGround::WhenCreated() {
    Mission::on = true;
    Player::Career().finishedMissions = finishedMissions;
}

void ProvingGround::WhenDestroyed() {
    Mission::on = false;
}

Routine ProvingGround::TakeOff() {
    size_t place = 0;
    for (PlaneBody* plane : object().GetAllInChildren<PlaneBody>()) {
        const auto record = std::make_shared<PlayerPlane>();
        record->loadoutID = place < loadouts.size() ? loadouts[place++] : 0;
        plane->SetPlayerPlane(record);
        plane->SetHeading(plane->transform().Angles().y);
        plane->object().Send("SetParty", eParty::friend_);
        plane->object().Send("SetPlayerTeam");
        PlaneSteering::AddPlane(plane);
    }
    for (Squadron* squadron : Scene::FindAll<Squadron>()) squadron->StartSquadron();

    co_await NextFrame();
    if (PlaneSteering::instance) PlaneSteering::instance->NextPlane(false);
}

}  // namespace dovrask
