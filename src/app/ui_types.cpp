/*
 * Names the interface's component classes to the scene's type registry, through one function made
 * up of RegisterTypes calls. The classes go in as template arguments, so the set is fixed when the
 * program is built and cannot be extended by data. The calls are grouped by theme, from input and
 * buttons through controls, scrolling, layout, text and controller selection to effects. They
 * share no state here, and no result of theirs is looked at.
 */
#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "ui/buttons/buttons.h"
#include "ui/buttons/click_actions.h"
#include "ui/buttons/link_calls.h"
#include "ui/buttons/load_scene.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/controls/screen_keyboard.h"
#include "ui/controls/slider.h"
#include "ui/effects/animation.h"
#include "ui/effects/conditions.h"
#include "ui/effects/switches.h"
#include "ui/fade.h"
#include "ui/layout/authoring.h"
#include "ui/layout/followers.h"
#include "ui/layout/screen_layout.h"
#include "ui/layout/slices.h"
#include "ui/mui_init.h"
#include "ui/mui_input.h"
#include "ui/mui_sound.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "ui/save_notice.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/scroll/scroll.h"
#include "ui/text/text_dressing.h"
#include "ui/text/text_fitting.h"

namespace dovrask {

// To add a component, include its header above and put the class in one of these lists: a name has
// to be declared before it can be a template argument. The function takes nothing and reports
// nothing back.
void RegisterUiTypes() {
    RegisterTypes<MUI_Input, MUI_Init, MUI_Sound, MUI_AutoRotation1, Fade, HintText, SaveNotice>();
    // Each variant of a click effect is a class of its own and needs its own entry. Listing
    // MUI_click_CallFunction, for example, does not bring in MUI_click_CallFunction_Int.
    RegisterTypes<MUI_Button, MUI_Continous, MUI_backButton, MUI_mainButton, MUI_click_Effect, MUI_click_CallFunction,
                  MUI_click_CallFunction_Int, MUI_click_CallFunction_V3, MUI_click_CallFunction_String,
                  MUI_click_CallFunction_Object, MUI_click_CallFunction_SelfName, MUI_click_CallFunction_OpenUrl,
                  MUI_click_CallFunction_Int_OpenUrl, MUI_click_OpenUrl, MUI_click_ShowHideObjects, MUI_click_Select,
                  MUI_click_SaveData, MUI_click_ApplicationQuit, MUI_click_LoadScene, MUI_click_LoadScene_Fade,
                  MUI_click_LoadScene_Progress_Fade>();
    RegisterTypes<MUI_Checkbox, MUI_CheckboxOn, MUI_Slider, MUI_SliderVertical, MUI_ComboBox, MUI_ComboBoxItem,
                  MUI_InputText, MUI_ScreenKeyboard, MUI_Show_ScreenKeyboard>();
    RegisterTypes<MUI_Scroll, MUI_zoom, MUI_ClippedScroll, MUI_ClippedScroll_Bar>();
    RegisterTypes<MUI_setup_Scaler, MUI_setup_Anchor, FitToScreen, InFrontOfInterface, SwitchInterfaceSides,
                  MUI_setup_SliceCorners, MUI_setup_SliceSides, AdjustIconToText, MUI_TextButtonTemplate,
                  MUI_TextButtonTemplateSliced, MUI_window_grid>();
    RegisterTypes<MUI_setup_LineBreak, MUI_setup_TextArea, MUI_cut_TextArea, MUI_setup_TextScale, MUI_CreateTextShadow,
                  MUI_setup_FontColor, MUI_multipage_text, MUI_DialogWindow>();
    RegisterTypes<ControllerSelectionWindow, ControllerSelectable, ControllerNextSelection>();
    RegisterTypes<MUI_effect_Pulse, ShakeIcon, TransformAnimation, OnEnableMoveAnim, ButtonsAlpha, UI_Transparency,
                  MUI_HideObjectsWhenVisible, MUI_HideWhenKeyPresent, MUI_setup_ShowHide, DelayedActivateObject,
                  ShowGameObjectDelayed, ChangeParentPosition, DetachOnStart, OnEnableDisableHandler,
                  ShowWhenScriptCondition, ShowLanguageCondition>();
}

}  // namespace dovrask
