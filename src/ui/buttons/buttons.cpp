/*
 * Turns touches, mouse presses and keys into a `Click` message on a button object, and shows the
 * pressed, hovered and disabled looks. The pointer buttons send it when the pick under the pointer
 * is their own object; the back and main buttons send it for a key, once they have settled which
 * window it belongs to. In `MUI_click_Effect` the pressed and disabled looks share one saved
 * material, so one must come off before the other goes on.
 */
#include "ui/buttons/buttons.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/small_records.h"
#include "input/controller_input.h"
#include "ui/controls/input_text.h"
#include "ui/mui_input.h"
#include "ui/mui_sound.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"

namespace dovrask {
namespace {

bool ClickIfUnder(Object& button, const Vec2& screenPoint) {
    const auto hit = MUI_Input::Pick(screenPoint);
    // A hit on another object, even a child of the button, does not count.
    if (!hit || hit->object != &button) return false;
    button.Send("Click");
    // A thumb on a button and another on the stick are not a pinch.
    MUI_Input::blockZoom = 2;
    return true;
}

}  // namespace

void MUI_Button::Update() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == eTouchPhase::began && ClickIfUnder(object(), touch.position)) return;
    }
    // The mouse is read only when there are no touches, as a touch that is also reported as a
    // mouse press would click twice.
    if (Input::Touches().empty() && Input::Mouse().Pressed(eMouseButton::left))
        ClickIfUnder(object(), Input::MousePosition());
}

void MUI_Continous::Update() {
    for (const Touch& touch : Input::Touches()) {
        // No phase is checked, so the click repeats in each frame that a finger is on the button,
        // even one that slid onto it.
        if (ClickIfUnder(object(), touch.position)) return;
    }
    if (Input::Touches().empty() && Input::Mouse().Held(eMouseButton::left))
        ClickIfUnder(object(), Input::MousePosition());
}

void MUI_backButton::Describe(TypeBuilder<MUI_backButton>& type) {
    type.Field("soundNum", &MUI_backButton::soundNum);
}

void MUI_backButton::Update() {
    // Shared by all back buttons: the first whose `Update` gets far enough handles the key for
    // this frame, and the rest return.
    static int handledFrame = -1;
    if (!Input::Keys().Pressed(ControllerInput::backKeyCode) || handledFrame == Time::Frame()) return;
    // The key that has just opened this window must not close it again.
    if (enabledFrame == Time::Frame()) return;
    handledFrame = Time::Frame();

    const auto depth = [](const MUI_backButton* button) { return button->transform().Position().z; };
    // The lowest z counts as nearest: of buttons at -5 and 2, the one at -5 gets the click,
    // whichever of them is running this.
    const MUI_backButton* nearest = std::ranges::min(Scene::FindAll<MUI_backButton>(), {}, depth);
    MUI_Sound::Play(soundNum);
    nearest->object().Send("Click");
}

void MUI_mainButton::Update() {
    const auto& keys = Input::Keys();
    if (!keys.Pressed(eKey::Return) && !keys.Pressed(eKey::KeypadEnter)) return;
    if (enabledFrame == Time::Frame()) return;
    const ControllerSelectionWindow* focus = ControllerSelectionWindow::GetFocusWindow();
    if (!focus || object().GetInParents<ControllerSelectionWindow>() != focus) return;
    // An input field in the window turns the shortcut off, whether or not the player is typing in
    // it.
    if (focus->object().GetInChildren<MUI_InputText>()) return;
    // Enter does not go through the pick, so a disabled button is ruled out here; one without an
    // effect passes.
    if (const auto* effect = object().Get<MUI_click_Effect>(); effect && effect->IsDisabled()) return;
    object().Send("Click");
}

void MUI_click_Effect::Describe(TypeBuilder<MUI_click_Effect>& type) {
    using Self = MUI_click_Effect;
    type.Field("offset2", &Self::offset2)
        .Field("scaleMul", &Self::scaleMul)
        .Field("material", &Self::material)
        .Field("materialDisabled", &Self::materialDisabled)
        .Field("hoverLook", &Self::hoverLook)
        .Field("disabledLook", &Self::disabledLook)
        .Field("SoundNumDown", &Self::SoundNumDown)
        .Field("SoundNumUp", &Self::SoundNumUp)
        .Field("SoundNumClick", &Self::SoundNumClick)
        .Method("Down", &Self::Down)
        .Method("Up", &Self::Up)
        .Method("Click", &Self::Click)
        .Method("Hover", &Self::Hover)
        .Method("IsDown", &Self::IsDown)
        .Method("Enable", &Self::Enable)
        .Method("Disable", &Self::Disable)
        .Method("SetEnabled", &Self::SetEnabled)
        .Method("SetDisabled", &Self::SetDisabled);
}

void MUI_click_Effect::Down() {
    // A second `Down` would save the pressed scale and position as the originals, and `Up` could
    // not bring the real ones back.
    if (disabled || down) return;
    down = true;
    orgScale = transform().LocalScale();
    orgPos = transform().LocalPosition();
    transform().SetLocalScale(orgScale * scaleMul);
    transform().SetLocalPosition(orgPos + offset2);
    Wear(material);
    MUI_Sound::Play(SoundNumDown);
}

void MUI_click_Effect::Up() {
    if (!down) return;
    down = false;
    transform().SetLocalScale(orgScale);
    transform().SetLocalPosition(orgPos);
    TakeOff(material);
    MUI_Sound::Play(SoundNumUp);
}

void MUI_click_Effect::Click() const {
    MUI_Sound::Play(SoundNumClick);
}

void MUI_click_Effect::Hover(bool over) {
    SetActive(hoverLook, over && !disabled);
}

void MUI_click_Effect::IsDown(BoolRef& answer) const {
    answer.val = down;
}

void MUI_click_Effect::Enable() {
    if (!disabled) return;
    TakeOff(materialDisabled);
    SetUsable(true);
}

void MUI_click_Effect::Disable() {
    if (disabled) return;
    // Has to come before `Wear`, which would otherwise save the pressed material as the original,
    // and `Enable` would later put that on.
    Up();
    Hover(false);
    Wear(materialDisabled);
    SetUsable(false);
}

// A hidden object gets no messages, and would come back still pressed.
void MUI_click_Effect::WhenDisabled() {
    Up();
    Hover(false);
}

void MUI_click_Effect::Wear(const MaterialPtr& look) {
    const Renderer* renderer = object().Get<Renderer>();
    if (!renderer || !look) return;
    orgMaterial = renderer->GetMaterial();
    ShowMaterial(object(), look);
}

void MUI_click_Effect::TakeOff(const MaterialPtr& look) {
    // Takes the same look that was given to `Wear`: where it is empty, nothing was saved, so
    // nothing is put back.
    if (look) ShowMaterial(object(), orgMaterial);
}

void MUI_click_Effect::SetUsable(bool usable) {
    disabled = !usable;
    SetActive(disabledLook, disabled);
    for (Collider* collider : object().GetAll<Collider>()) collider->SetEnabled(usable);
    NoteContentsChanged(object());
}

}  // namespace dovrask
