#pragma once

#include <string_view>

// Each rule reports what it finds as errors in the log, with the file and the line.

namespace dovrask {

class Object;

/// Reports the problem at the object's place in its source unless the rule holds.
void Require(const Object& object, bool holds, std::string_view problem);
/// Whether a collider of the tree lies where traffic looks for obstacles, 1 above the road; it waits while one does.
bool InObstacleRay(const Object& tree);
/// What every target needs to be hit, counted and left as a wreck.
void CheckTarget(const Object& unit);

/// Every language has the keys and placeholders of English, each key once.
void CheckLanguages();
/// Builds every scene and template, asks each component to validate itself, and finds types that nothing uses.
void CheckObjects();
/// Holds the planes to what the career and the missions expect of them.
void CheckRoster();
/// Holds the unit catalogue, the bridges, the squadrons called in and the towns' sirens to the same.
void CheckUnits();
/// Holds the locations' targets within the wingmen's reach and the fleets' courses to what a formation can sail.
void CheckLocations();
void CheckMaterialsAndShaders();

}  // namespace dovrask
