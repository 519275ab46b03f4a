#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/color.h"

namespace dovrask {

/// Coasts, rivers, hills and woods, as the terrain builder reads them.
void BakeHeightMap(const std::filesystem::path& source, const std::filesystem::path& png);

/// A picture that tiles, made of layers of noise, fields, ridges and spots.
void BakePattern(const std::filesystem::path& source, const std::filesystem::path& png);

/// A square picture, asked for texel by texel; v = 0 is its bottom.
void WriteTexels(const std::filesystem::path& png, int size, const std::function<Color(const Vec2& uv)>& texel);

}  // namespace dovrask
