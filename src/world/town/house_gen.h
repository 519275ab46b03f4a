#pragma once

#include "engine/scene/component.h"
#include "world/town/house_row.h"

namespace dovrask {

/// Builds a row of houses along its markers, and casts their shadows on the ground.
class HouseGen final : public Component {
public:
    static void Describe(TypeBuilder<HouseGen>& type);

    void Randomize();
    void Init();
    void GenerateShadows() const;

private:
    void WhenStarted() override { Run(Raise()); }
    Routine Raise();
    void SetHeight(int height);

    std::vector<Ref<Object>> points;  // its children, along the front
    bool randomizeOnStart = true;
    bool createTangent = false;
    HouseRow row;
};

}  // namespace dovrask
