#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Makes its object's mesh a rectangle whose corners keep their size however it is scaled. The rectangle is a unit
/// quad unless `size` is given, which spares the object's children the stretch.
class MUI_setup_SliceCorners final : public Component {
public:
    static void Describe(TypeBuilder<MUI_setup_SliceCorners>& type);

    void Calculate();

    Vec2 size{1};

private:
    void WhenCreated() override { Calculate(); }
    void WhenStarted() override;

    float marginU = 0.2f;  // the border's share of the texture
    float marginV = 0.2f;
    float borderScale = 1;
    Vec2 builtScale;
};

/// The same for a bar: its left and right ends keep the texture's proportions.
class MUI_setup_SliceSides final : public Component {
public:
    static void Describe(TypeBuilder<MUI_setup_SliceSides>& type);

    void Calculate();

private:
    void WhenStarted() override { Calculate(); }

    float margin = 0.2f;
};

}  // namespace dovrask
