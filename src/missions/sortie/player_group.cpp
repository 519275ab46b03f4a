/*
 * Builds the group one plane after another: each record or token becomes a copy of a plane
 * template, is fitted out by messages and joins PlaneSteering through JoinGroup. Planes of the
 * custom mission, or else of the career, come first, and lent ones follow. The spawn functions
 * return a bool that the loops add to a running count, and that count also picks the next place in
 * the line. A plane whose template is missing therefore leaves no gap and isn't counted.
 */
#include "missions/sortie/player_group.h"

#include "campaigns/custom_campaign_data.h"
#include "engine/scene/scene.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "missions/base_calls.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "records/premium.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr int kKamikazeToken = 47;
constexpr int kTutorialMissions = 3;

/// Own planes line up to the right of the leader, and lent ones to the left.
Vec3 PlaceInLine(int place) {
    // Place 0 is at y 520; place 2 gives x 200 and y 560, and place -1 gives x -100 and y 540, so
    // the line rises towards both ends.
    return {100 * place, 520 + 20 * std::abs(place), -3000};
}

Object* PlaceFriend(std::string_view type, const Vec3& position) {
    const auto* model = Templates::Find<PlaneBody>(fmt::format("Planes/{}", type));
    if (!model) {
        Log::Warning("Mission: there is no plane '{}'", type);
        return nullptr;
    }
    Object& plane = model->object().CopyAt(position);
    plane.Get<Hull>()->party = eParty::friend_;
    return &plane;
}

// After the tutorial the group comes in at an angle, which changes with the time of day.
void JoinGroup(Object& plane) {
    PlaneSteering::AddPlane(plane.Get<PlaneBody>());
    plane.Send("SetHeading", 0.0f);
    if (Player::Career().finishedMissions < kTutorialMissions) return;

    const eWeather weather = MissionGenerator::Current().weather;
    // This rests on the order of eWeather: values before noon give -50, those from noon up to
    // sunSet -20, and the rest 50.
    const float heading = weather < eWeather::noon ? -50.0f : weather < eWeather::sunSet ? -20.0f : 50.0f;
    plane.Send("SetHeading", heading);
    // The shift has the opposite sign to the heading, 2500 along kRight for -50. It is the same
    // for the whole group, so the spacing of the line is kept.
    plane.transform().Move(kRight * (heading * -50));
}

bool SpawnPlayerPlane(const PlayerPlanePtr& record, const Vec3& position) {
    Object* plane = PlaceFriend(record->prefabID, position);
    if (!plane) return false;
    record->Paint(*plane);
    plane->Send("SetPlayerPlane", std::shared_ptr<FlownPlane>(record));
    plane->Send("SetPlayerTeam");
    plane->Send("ApplyPilots", static_cast<const FlownPlane&>(*record));
    JoinGroup(*plane);
    return true;
}

bool SpawnPlayerTokenPlane(int token, const Vec3& position) {
    Object* plane = PlaceFriend(Premium::GetTokenPlane(token), position);
    if (!plane) return false;
    plane->Send("SetPlayerTeam");
    if (token == kKamikazeToken) {
        plane->Send("SetKamikaze");
    } else {
        plane->Send("SetAce");
        plane->Send("AllUpgrades");
    }
    JoinGroup(*plane);
    return true;
}

int SpawnCustomPlanes(const CustomMissionData& mission) {
    int count = 0;
    for (const CustomMissionPlane& entry : mission.planes) {
        const auto record = std::make_shared<PlayerPlane>();
        record->prefabID = entry.prefabID;
        Player::AddPlayerPlane(record);
        record->colorID = BaseCalls::nationLivery(Player::nation, record->prefabID);
        record->loadoutID = entry.loadoutID;
        record->FillAllPilots();
        record->InitCustomMissionUpgradesAndPilots(entry.level);
        record->InitHP();
        record->state = ePlaneState::fly;
        count += SpawnPlayerPlane(record, PlaceInLine(count));
    }
    return count;
}

int SpawnCareerPlanes() {
    int count = 0;
    for (const auto& record : Player::Career().planes) {
        if (record && record->WillFly()) count += SpawnPlayerPlane(record, PlaceInLine(count));
    }
    // With no plane in the air so far, the first record flies even if its WillFly says no. A null
    // first record or an empty career gives 0.
    if (count > 0 || Player::Career().planes.empty() || !Player::Career().planes.front()) return count;
    return SpawnPlayerPlane(Player::Career().planes.front(), {0, 500, -3000});
}

int SpawnTokenPlanes() {
    using Record = MissionGenerator;
    const std::array wanted{Record::Current().usePlane1, Record::Current().usePlane2, Record::Current().usePlane3,
                            Record::Current().usePlane4};
    int count = 0;
    for (int token = 0; token < std::ssize(wanted); ++token) {
        // Places count down from -1 and run on into the kamikaze loop, so two lent planes and one
        // kamikaze stand at -1, -2 and -3.
        if (wanted[token]) count += SpawnPlayerTokenPlane(token, PlaceInLine(-1 - count));
    }
    for (int i = 0; Record::Current().useKamikaze && i < Premium::kamikazePlanesCnt; ++i) {
        count += SpawnPlayerTokenPlane(kKamikazeToken, PlaceInLine(-1 - count));
    }
    return count;
}

}  // namespace

int SpawnPlayerGroup() {
    const int own = MissionGenerator::Current().customMission
                        ? SpawnCustomPlanes(*MissionGenerator::Current().customMission)
                        : SpawnCareerPlanes();
    return own + SpawnTokenPlanes();
}

}  // namespace dovrask
