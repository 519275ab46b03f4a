/*
 * Runs a flight without a mission around it. On creation it marks a sortie as on and sets the
 * count of missions flown, so that code asking Sortie sees a mission in the air. On start it gives
 * each plane below its object a record and a party, adds it to the steering and starts the
 * squadrons. On destruction it clears the flag.
 */
#include "flight/player/proving_ground.h"

#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/flown_plane.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/units/squadron.h"

namespace dovrask {
namespace {

/// A plane as it leaves the factory, with no upgrades and nobody of the career aboard.
class TrialPlane final : public FlownPlane {
public:
    int GetUpgrade(eUpgrade) const override { return 0; }
    int CrewSkill(ePilotSkill) const override { return 0; }
    void SetMissionHP(int) override {}
};

}  // namespace

void ProvingGround::Describe(TypeBuilder<ProvingGround>& type) {
    type.Field("finishedMissions", &ProvingGround::finishedMissions).Field("loadouts", &ProvingGround::loadouts);
}

void ProvingGround::WhenCreated() {
    Sortie::on = true;
    // missionsFlown answers with a reference, so this overwrites the count itself. The function
    // must be connected by then, as calling an empty std::function throws.
    Sortie::missionsFlown() = finishedMissions;
}

void ProvingGround::WhenDestroyed() {
    Sortie::on = false;
}

Routine ProvingGround::TakeOff() {
    size_t place = 0;
    for (PlaneBody* plane : object().GetAllInChildren<PlaneBody>()) {
        const auto record = std::make_shared<TrialPlane>();
        // Loadouts go to planes in the order the search finds them. With two loadouts and three
        // planes, the third gets 0.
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
