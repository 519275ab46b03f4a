#pragma once

#include "engine/scene/object.h"
#include "engine/text/text_mesh.h"

namespace dovrask {

/// Writes into a text that may be absent, and lets it wrap and fit itself anew.
inline void SetText(TextMesh* mesh, std::string text) {
    if (!mesh) return;
    mesh->text = std::move(text);
    mesh->object().Offer("TextChanged");
}

}  // namespace dovrask
