#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

/// Describes one upgrade of the plane on the stand, and sells its next level for money or a token.
class UpgradeBuyWindow final : public LevelOffer {
public:
    static void Describe(TypeBuilder<UpgradeBuyWindow>& type);

    void SetUpgrade(eUpgrade chosen, const MaterialPtr& picture);

private:
    void Print() const;
    void Buy() const { Fit(false); }
    void UpgradeByToken() const { Fit(true); }
    void Fit(bool byToken) const;

    PlayerPlanePtr plane;
    eUpgrade upgrade = eUpgrade::enginePower;
};

/// One upgrade with its level; a click opens it in that window.
class UpgradeButton final : public Component {
public:
    static void Describe(TypeBuilder<UpgradeButton>& type);

    /// It hides if the plane cannot have it.
    void ShowFor(const PlayerPlane& plane) const;

private:
    void Click() const;

    eUpgrade upgrade = eUpgrade::enginePower;
    Ref<Renderer> icon;
    Ref<Renderer> progress;
    Ref<UpgradeBuyWindow> buyWindow;
};

/// Shows those of the upgrade buttons below it that fit the plane on the stand.
class UpgradesList final : public Component {
    void WhenEnabled() override { Update(); }
    void Update() override;
};

}  // namespace dovrask
