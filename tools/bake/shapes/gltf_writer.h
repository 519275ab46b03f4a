#pragma once

#include <filesystem>

#include "bake/shapes/solid.h"

namespace dovrask {

/// Writes a standard binary glTF file, whose materials are only names: the keys of the game's own.
void WriteGltf(const ModelNode& root, const std::filesystem::path& file);

}  // namespace dovrask
