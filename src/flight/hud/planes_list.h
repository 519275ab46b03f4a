#pragma once

#include <array>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class PlaneBody;

/// One row of the wing panel: a plane of the player's group, and the orders that it can be given.
class PlaneTag final : public Component {
public:
    static void Describe(TypeBuilder<PlaneTag>& type);
    void Validate(Findings& findings) const override;

    enum class eOrder { attackPlanes, attackVehicles, attackStructures, reload, takeControl, flyHome };

    void SetPlane(PlaneBody& plane);
    void PressButton(eOrder order);

private:
    enum eControl { kPlanes, kVehicles, kStructures, kReload, kTakeControl, kClosePanel, kFlyHome, kControls };

    void UpdateColors();
    std::string StatusText() const;
    std::string AmmoText() const;
    void Tint(eControl control, const Color& color) const;

    Ref<TextMesh> tn;                  // name
    Ref<TextMesh> ts;                  // status
    std::vector<Ref<Object>> buttons;  // by `eControl`
    Ref<Renderer> hp;
    Ref<Renderer> portrait;
    Ref<Object> selector;

    Ref<PlaneBody> planeBody;
};

/// The wing panel. It lists the player's group afresh each time that it opens, and offers the token that calls bombers.
class PlanesList final : public Component {
public:
    static void Describe(TypeBuilder<PlanesList>& type);

    void BuildButtons();
    void OnUseBomberToken();

private:
    void WhenEnabled() override;
    void PlaceInRow(Object& row, size_t index) const;
    void ShowToken() const;
    Routine AnnounceBombers();

    Ref<Object> planeTag;  // hidden, and copied for each plane
    Ref<Object> bomberToken;
    Ref<TextMesh> bomberTokenName;
    Ref<Renderer> bomberTokenIcon;
    Ref<Object> bomberTokenUseButton;

    std::vector<Ref<Object>> buttons;
};

}  // namespace dovrask
