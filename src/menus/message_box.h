#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// The box in which the base's staff speak to the player. Its texts come translated.
class MessageBox final : public Component {
public:
    static void Show(std::string_view text);
    static void ShowYesNo(std::string_view text);
    static void ShowNurse(std::string_view text);
    static void ShowMechanic(std::string_view text);
    static void ShowMechanicYesNo(std::string_view text);
    static void ShowGoldInApp(std::string_view text);
    static bool IsOpen();

    static inline bool yes = false;
};

}  // namespace dovrask
