#pragma once

// Each rule reports what it finds as errors in the log, with the file and the line.

namespace dovrask {

/// Builds every scene and template, asks each component to validate itself, and finds types that nothing uses.
void CheckObjects();
void CheckMaterialsAndShaders();

}  // namespace dovrask
