#pragma once

#include "engine/scene/object.h"
#include "engine/text/text_mesh.h"

namespace dovrask {

class PlaneBody;

/// One arrangement of the flight controls and gauges, for touch or for the desktop. Keys and pad work an action only
/// while its control is shown here, so a layout needs them all even where they cannot be pressed.
class HudLayout final : public Component {
public:
    static void Describe(TypeBuilder<HudLayout>& type);
    void Validate(Findings& findings) const override;

    /// Shows the controls and counts that go with a plane's weapons and the mode that they are in.
    void ShowArmament(const PlaneBody& plane, bool bombMode, bool rearMode);
    void ShowTorpedoReady(bool ready) const;
    /// With none present, the counter's whole panel goes.
    void ShowPlaneCount(int playable, int present) const;
    static void ShowGauge(Renderer* gauge, float progress, bool shown);

    void ApplySettings() const;
    void BlinkBoosters(bool blinking);
    void SetTouchable(bool touchable) const;
    void IgnoreBackKey() const;

    // A count is switched as an object, with its icon and its button.
    Ref<TextMesh> cannon20mmText, rocketText, bombText, torpedoText, planesText;
    Ref<Object> bombModeButton, backCannonsButton, kamikazeButton, gunButton, aimButton;
    Ref<Object> accelerateButton1, accelerateButton2, missileViewButton, planesListButton, menuButton;
    Ref<Renderer> gunTemp, accTemp, planeHP;

private:
    void WhenCreated() override;
    void ShowModes(bool bombMode, bool rearMode, bool hasRearGuns);

    Ref<TextMesh> bombStockText;  // the count on the bomb sight's switch
    Ref<Object> levelButton;      // takes the way that the device is held as level
    std::vector<Ref<Object>> hideInBombMode, showInBombMode, hideInBackCannonsMode;
    std::vector<Ref<Object>> showInGunBackCannonsMode, showInMirrorBackCannonsMode, hideIfNoBackCanons;
    Ref<Renderer> bombModeIcon, backCannonsIcon;
    MaterialPtr bombModeMaterial_ON, bombModeMaterial_OFF, backCannonsMaterial, mirrorMaterial;

    bool accelerateBlinkOff = false;
};

/// Lines up those of its children that are shown, so that a weapon that a plane lacks leaves no gap.
class HudStack final : public Component {
public:
    static void Describe(TypeBuilder<HudStack>& type);

    /// Whether a part of the screen, in pixels, lies under the gauges and buttons of a stack that is shown, or under
    /// a text of the HUD.
    static bool Covers(const Rect& screenArea);

private:
    void WhenEnabled() override { shown.push_back(this); }
    void WhenDisabled() override { std::erase(shown, this); }
    void LateUpdate() override;

    static inline std::vector<HudStack*> shown;

    Vec3 first;
    Vec3 step;
    Rect area;  // pixels
};

/// A text of the HUD that the marks of targets keep clear of: where one would lie over it, it is not drawn.
class HudText final : public Component {
public:
    static bool Covers(const Rect& screenArea);

private:
    void WhenEnabled() override { shown.push_back(this); }
    void WhenDisabled() override { std::erase(shown, this); }
    void LateUpdate() override;

    static inline std::vector<HudText*> shown;

    Rect area;  // pixels
};

}  // namespace dovrask
