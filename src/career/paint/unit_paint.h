#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Gives a vehicle or ship that several nations share the colour of one of them.
class UnitPaint final : public Component {
public:
    static void Describe(TypeBuilder<UnitPaint>& type);

private:
    void WhenCreated() override { Paint(object()); }
    void Paint(Object& part) const;

    MaterialPtr material;
};

}  // namespace dovrask
