#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"
#include "flight/units/track.h"
#include "world/location/location.h"
#include "world/town/town_generator.h"

// Where the missions put their targets, and the courses that the fleets sail.

namespace dovrask {
namespace {

/// The wingmen give up on a target further from the centre than 2000, so every target keeps well inside that.
constexpr float kReach = 1500;
/// Units spawn round an area, up to about this far from it.
constexpr float kSpawnSpread = 250;

float FromCentre(const Object& object) {
    return Length(Level(object.transform().Position()));
}

std::vector<Vec3> PointsOf(const WaypointLoop& loop) {
    std::vector<Vec3> points;
    points.reserve(loop.point.size());
    for (const Object* point : loop.point) points.push_back(point->transform().Position());
    return points;
}

// A ship keeps station by the distance that it lies to the right of the first leg, and that only works out on a
// course whose every corner turns right. At its turn rate a ship needs a leg of 1000 to settle on the next one.
void CheckShipCourse(const TrackBoat& course) {
    constexpr float kShortestLeg = 1000;
    const std::vector<Vec3> points = PointsOf(course);
    const Object& object = course.object();
    Require(object, points.size() >= 3, "a ship's course needs three corners at least");
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& at = points[i];
        const Vec3& next = points[(i + 1) % points.size()];
        const Vec3& after = points[(i + 2) % points.size()];
        Require(object, at.y == 0, fmt::format("point {} must lie at sea level", i));
        Require(object, Distance(at, next) >= kShortestLeg, fmt::format("the leg from point {} is under 1000", i));
        Require(object, Cross(next - at, after - next).y > 0,
                fmt::format("the course must turn right at point {}, or the fleet's columns cross",
                            (i + 1) % points.size()));
    }
}

void CheckCourses(const Object& location, const Location& flags) {
    int ours = 0, theirs = 0, boats = 0;
    for (const TrackBoat* course : location.GetAllInChildren<TrackBoat>(eSearch::includeInactive)) {
        Require(course->object(), !(course->ourShip && course->enemyShip), "a course is for one side only");
        if (course->ourShip || course->enemyShip) CheckShipCourse(*course);
        ours += course->ourShip;
        theirs += course->enemyShip;
        boats += !course->ourShip && !course->enemyShip;
        for (const Object* point : course->point) {
            Require(*point, FromCentre(*point) <= kReach, "ships sail beyond the wingmen's reach");
        }
    }
    Require(location, !flags.ships || (ours == 1 && theirs == 1),
            "a location with ships needs one course for each side");
    Require(location, !flags.boats || boats == 1, "a location with boats needs one neutral course");
}

void CheckTargets(const Object& location) {
    const auto areas = location.GetAllInChildren<SpawnArea>(eSearch::includeInactive);
    Require(location, areas.size() <= 16, "a location holds at most 16 spawn areas");
    for (const SpawnArea* area : areas) {
        const bool atSea = area->type == eSpawnArea::water || area->type == eSpawnArea::waterEnemy;
        // Convoys and trains start far along their road, wherever the area lies.
        if (area->type == eSpawnArea::road) continue;
        Require(area->object(), FromCentre(area->object()) + (atSea ? 0 : kSpawnSpread) <= kReach,
                "its units would spawn beyond the wingmen's reach");
    }
    if (const auto* town = location.GetInChildren<TownLoader>(eSearch::includeInactive)) {
        const float halfDiagonal = Length(town->size) * 60;
        Require(town->object(), FromCentre(town->object()) + halfDiagonal <= kReach + kSpawnSpread,
                "its far buildings lie beyond the wingmen's reach");
    }
}

/// A patrolling vehicle finds its round only within 1000 of it.
void CheckPatrols(const Object& tree) {
    for (const UnitPlaceholder* unit : tree.GetAllInChildren<UnitPlaceholder>(eSearch::includeInactive)) {
        if (!unit->track) continue;
        const Vec3 at = unit->transform().Position();
        const bool near = std::ranges::any_of(unit->track->point, [&](const Ref<Object>& point) {
            return Distance(point->transform().Position(), at) < 1000;
        });
        Require(unit->object(), near, "its patrol lies more than 1000 away");
    }
}

/// Each ship of a side takes the next station, and ships beyond the last never move.
void CheckFormation() {
    const auto* formation = Templates::Find<ShipFormation>("SHIPS/Formation");
    if (!formation) return Log::Error("The fleets' formation is missing");
    const auto stations = formation->Stations();
    Require(formation->object(), stations.size() >= 16 && stations.size() <= 20, "a fleet needs 16 to 20 stations");
    for (const Ref<Object>& station : stations) {
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<Object>& other : stations) {
            if (other != station)
                nearest = std::min(nearest, Distance(station->transform().Position(), other->transform().Position()));
        }
        Require(*station, nearest >= 150 && nearest <= 250, "ships keep 150 to 250 from their nearest neighbour");
    }
}

}  // namespace

void CheckLocations() {
    CheckFormation();
    for (const ResourceFile* file : Resources::List(eResource::templates, "MISSIONS/LOCATION_")) {
        const Object* location = Templates::Find(file->key);
        const auto* flags = location ? location->Get<Location>() : nullptr;
        if (!flags) continue;
        CheckCourses(*location, *flags);
        CheckTargets(*location);
        CheckPatrols(*location);
    }
    for (const ResourceFile* file : Resources::List(eResource::templates, "BASES/Base_")) {
        if (const Object* base = Templates::Find(file->key)) CheckPatrols(*base);
    }
}

}  // namespace dovrask
