#pragma once

#include <array>

#include "engine/scene/component.h"

namespace dovrask {

/// The numbers of both are places in the stored record, so retired options keep theirs.
NAMED_ENUM(eCheck, switchInterfaceSides, friendsOnRadar, hardcoreMode, fogOff, useVirtualJoystick, invertAxisY,
           _useNationalVoices_old_, useJoystickVibration, showControlsHelpers, showSubtitles, autoFire, showCursor,
           useNationalVoices, showSelectMode, _showSelectModeInfo_unused, translateCommunityTexts, detectControllers,
           highFPS, num);
NAMED_ENUM(eSlider, volumeInterface, volumeBattle, volumeMusic, virtualJoystickSize, accelerometerSensitivity,
           UItransparency, volumeEditorMusic, mouseSensitivity, num);

/// The player's settings. Changes stay in memory until `Save`; as a component it saves them when clicked.
class MUI_data final : public Component {
public:
    static void Describe(TypeBuilder<MUI_data>& type);

    static void Init();
    /// As when the program starts: nothing read yet.
    static void Forget();
    static void InitDefaults();
    static bool CanLoad();
    static void Load();
    static void Save();

    /// These three load the settings if nothing has yet.
    static bool Get(eCheck option);
    static void Set(eCheck option, bool on);
    static void Switch(eCheck option) { Set(option, !Get(option)); }

    /// Levels run from 0 to 1, and are 0 until the settings have been loaded.
    static float GetFloat(eSlider level);
    static void SetFloat(eSlider level, float value);

    static inline bool ready = false;
    static inline bool defUseNationalVoices = true;
    static inline float scale = 1;           // of the whole interface; set by the scaler
    static inline bool lineBreakCH = false;  // the language breaks lines between any two characters
};

}  // namespace dovrask
