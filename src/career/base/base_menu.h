#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// The home base's screen.
class BaseMenu final : public Component {
public:
    static bool IsOpenedAnyBaseWindow();

    static inline Ref<BaseMenu> instance;
    static inline Color selectorColorWithController{0, 0.78125f, 0, 1};
};

}  // namespace dovrask
