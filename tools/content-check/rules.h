#pragma once

// Each rule reports what it finds as errors in the log, with the file and the line.

namespace dovrask {

/// Every language has the keys and placeholders of English, each key once.
void CheckLanguages();
/// Builds every scene and template, asks each component to validate itself, and finds types that nothing uses.
void CheckObjects();
/// Holds the planes and the unit catalogue to what the career and the missions expect of them.
void CheckRoster();
void CheckMaterialsAndShaders();

}  // namespace dovrask
