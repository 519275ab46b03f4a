#pragma once

#include <filesystem>
#include <span>

namespace dovrask {

/// Turns a list of parts into a model. See docs/models.md.
void BakeModel(const std::filesystem::path& library, const std::filesystem::path& source,
               const std::filesystem::path& model);

/// Pictures of models, each followed by its wreck.
void DrawModelSheet(const std::filesystem::path& library, const std::filesystem::path& sheet,
                    std::span<const std::filesystem::path> sources);

}  // namespace dovrask
