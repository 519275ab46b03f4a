#pragma once

#include <string_view>

#include "engine/render/fwd.h"

namespace dovrask {

/// The shared material that shows a drawing as it is; none if there is no such drawing.
MaterialPtr PictureOf(std::string_view textureKey);

}  // namespace dovrask
