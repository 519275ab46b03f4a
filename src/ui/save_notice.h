#pragma once

#include "engine/core/color.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// A few lines in the top left corner of whichever interface is shown, while the store cannot be written: the player
/// learns at once that the career is kept in memory only, and why, and is told when it is saved again. For a while it
/// also tells, in English, of a chosen language whose texts could not be read.
class SaveNotice final : public Component {
public:
    static void Describe(TypeBuilder<SaveNotice>& type);

    /// What the line says now; empty while saves succeed.
    static std::string Text();

private:
    void WhenStarted() override;
    void LateUpdate() override;

    static inline Ref<SaveNotice> instance;

    Ref<TextMesh> textUI;
    Color failingColor = kWhite;
    Color savedColor = kWhite;
    bool failing = false;
    float savedAgainUntil = -1;
    std::string unloaded;
    float unloadedUntil = -1;
};

}  // namespace dovrask
