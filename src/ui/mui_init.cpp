/*
 * Prepares the settings when a scene is created and wakes the controller input when it starts,
 * while a second component turns the screen to follow the device.
 */
#include "ui/mui_init.h"

#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"

namespace dovrask {

void MUI_Init::Describe(TypeBuilder<MUI_Init>& type) {
    type.Extends<Caller>().Order(-200);
}

void MUI_Init::WhenCreated() {
    // The target is called only when there was nothing to load, and after Init, so that it finds
    // settings already initialised.
    if (MUI_data::CanLoad()) return MUI_data::Load();
    MUI_data::Init();
    CallWith({});
}

void MUI_Init::WhenStarted() {
    ControllerInput::ForceCreate();
}

void MUI_AutoRotation1::Describe(TypeBuilder<MUI_AutoRotation1>& type) {
    using Self = MUI_AutoRotation1;
    type.Field("landscapeRight", &Self::landscapeRight)
        .Field("landscapeLeft", &Self::landscapeLeft)
        .Field("portrait", &Self::portrait)
        .Field("portraitUpsideDown", &Self::portraitUpsideDown);
}

void MUI_AutoRotation1::WhenStarted() {
    Log::Error("autoRotation on object {}", object().Path());
    object().Persist();
}

void MUI_AutoRotation1::Update() {
    // The reading is stored even when Allows refuses it, so a device turned to a barred side
    // leaves the picture as it last was, and nothing more happens until the next turn.
    if (orientation == Screen::DeviceOrientation()) return;
    orientation = Screen::DeviceOrientation();
    if (Allows(orientation) && Screen::Orientation() != orientation) Screen::SetOrientation(orientation);
}

bool MUI_AutoRotation1::Allows(eOrientation wanted) const {
    switch (wanted) {
        case eOrientation::landscapeRight: return landscapeRight;
        case eOrientation::landscapeLeft: return landscapeLeft;
        case eOrientation::portrait: return portrait;
        case eOrientation::portraitUpsideDown: return portraitUpsideDown;
        default: return false;
    }
}

}  // namespace dovrask
