#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Parks the career's planes in a row, so that the airfield shows the squadron as it grows.
class Apron final : public Component {
public:
    static void Describe(TypeBuilder<Apron>& type);

private:
    void Update() override;

    std::vector<Ref<Object>> places;
    size_t parked = 0;
};

}  // namespace dovrask
