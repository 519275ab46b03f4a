#pragma once

#include "engine/core/color.h"
#include "engine/core/named_enum.h"
#include "engine/scene/object.h"

namespace dovrask {

// Marks that an author leaves on a window. They remove themselves when it starts.

/// A standard text button, whose label gets a shadow.
class MUI_TextButtonTemplate : public Component {
    void WhenStarted() override;
};

class MUI_TextButtonTemplateSliced final : public MUI_TextButtonTemplate {
public:
    static void Describe(TypeBuilder<MUI_TextButtonTemplateSliced>& type);
};

NAMED_ENUM(eAlign, center_vertical, center_horizontal, left, right, top, bottom);

struct MUI_window_grid_line {
    static void Describe(TypeBuilder<MUI_window_grid_line>& type);

    eAlign alignTo = eAlign::center_vertical;
    float margin = 0;
    Color color = kWhite;
};

/// The guide lines that a window's controls were placed by. The game does not draw them.
class MUI_window_grid final : public Component {
public:
    static void Describe(TypeBuilder<MUI_window_grid>& type);

private:
    void WhenStarted() override { Remove(); }

    std::string linesName;
    std::vector<MUI_window_grid_line> lines;
};

}  // namespace dovrask
