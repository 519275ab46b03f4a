#pragma once

#include <string_view>

// Each rule reports what it finds as errors in the log, with the file and the line.

namespace dovrask {

class Object;

/// Reports the problem at the object's place in its source unless the rule holds.
void Require(const Object& object, bool holds, std::string_view problem);

/// Every language has the keys and placeholders of English, each key once.
void CheckLanguages();
/// Builds every scene and template, asks each component to validate itself, and finds types that nothing uses.
void CheckObjects();
/// Holds the planes and the unit catalogue to what the career and the missions expect of them.
void CheckRoster();
/// Holds the locations' targets within the wingmen's reach and the fleets' courses to what a formation can sail.
void CheckLocations();
void CheckMaterialsAndShaders();

}  // namespace dovrask
