#pragma once

#include "engine/scene/type_builder.h"
#include "ui/buttons/click_actions.h"

namespace dovrask {

// Calls whose method opens a web address. They are types of their own so that a port to a browser, which may open a
// page only from inside a press, can tell them from the rest.

class MUI_click_CallFunction_OpenUrl final : public MUI_click_CallFunction {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_OpenUrl>& type) { type.Extends<MUI_click_CallFunction>(); }
};

class MUI_click_CallFunction_Int_OpenUrl final : public MUI_click_CallFunction_Int {
public:
    static void Describe(TypeBuilder<MUI_click_CallFunction_Int_OpenUrl>& type) {
        type.Extends<MUI_click_CallFunction_Int>();
    }
};

}  // namespace dovrask
