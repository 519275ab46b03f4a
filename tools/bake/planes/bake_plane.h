#pragma once

#include <filesystem>
#include <span>

namespace dovrask {

/// Makes a type's model, templates, icon and shadow from its description. The paint's pictures are baked already.
void BakePlane(const std::filesystem::path& assets, const std::filesystem::path& source,
               const std::filesystem::path& baked);

/// Each plane in its nation's livery, from three quarters above and from the side.
void DrawPlaneSheet(const std::filesystem::path& assets, const std::filesystem::path& baked,
                    const std::filesystem::path& sheet, std::span<const std::filesystem::path> sources);

/// The planes side by side in every livery, in the order of the liveries' ids, which it prints.
void DrawLiverySheet(const std::filesystem::path& assets, const std::filesystem::path& baked,
                     const std::filesystem::path& sheet, std::span<const std::filesystem::path> sources);

}  // namespace dovrask
