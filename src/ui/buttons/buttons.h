#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

struct BoolRef;

/// Clicks its object the moment that a finger or the mouse button goes down on it.
class MUI_Button final : public Component {
    void Update() override;
};

/// Clicks its object in every frame in which a finger or the held mouse button is over it.
class MUI_Continous final : public Component {
    void Update() override;
};

/// Lets the back key click its object, if no other back button is nearer to the camera.
class MUI_backButton final : public Component {
public:
    static void Describe(TypeBuilder<MUI_backButton>& type);

private:
    void WhenEnabled() override { enabledFrame = Time::Frame(); }
    void Update() override;

    int soundNum = 0;
    int enabledFrame = 0;
};

/// Lets Return click its object, the main action of the window that has the focus. A window with a text field keeps
/// Return for the field.
class MUI_mainButton final : public Component {
    void WhenEnabled() override { enabledFrame = Time::Frame(); }
    void Update() override;

    int enabledFrame = 0;
};

/// The pressed, pointed-at and disabled looks of a clickable object, and its sounds. Disabled, it cannot be hit.
class MUI_click_Effect final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_Effect>& type);

    void Down();
    void Up();
    void Click() const;
    void Hover(bool over);
    void IsDown(BoolRef& answer) const;

    // These four are about the button, and hide the switch of the component.
    void SetEnabled(bool on) { on ? Enable() : Disable(); }
    void SetDisabled(bool on) { SetEnabled(!on); }
    bool IsEnabled() const { return !disabled; }
    bool IsDisabled() const { return disabled; }
    void Enable();
    void Disable();

    Vec3 offset2;
    Vec3 scaleMul{0.95f, 0.95f, 1};
    MaterialPtr material;  // while pressed
    MaterialPtr materialDisabled;
    int SoundNumDown = 0;
    int SoundNumUp = -1;
    int SoundNumClick = -1;

private:
    void WhenDisabled() override;

    void Wear(const MaterialPtr& look);
    void TakeOff(const MaterialPtr& look);
    void SetUsable(bool usable);

    Ref<Object> hoverLook;
    Ref<Object> disabledLook;
    Vec3 orgPos;
    Vec3 orgScale;
    MaterialPtr orgMaterial;
    bool down = false;
    bool disabled = false;
};

}  // namespace dovrask
