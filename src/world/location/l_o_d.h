#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Shows a detailed model near the camera, a plain one further off, and beyond that neither.
class L_O_D final : public Component {
public:
    static void Describe(TypeBuilder<L_O_D>& type);

    /// The detailed model, until the next check.
    void SetCloseLOD();

    static inline bool off = false;
    static inline float mul = 1;  // without a camera, divides the squared distance from the origin

    float distLOD = 500;
    float distHideAll = 2000;
    Ref<Object> hiRes;
    Ref<Object> lowRes;

private:
    void WhenStarted() override;
    Routine Poll();

    bool warningOnMissingLOD = true;
};

}  // namespace dovrask
