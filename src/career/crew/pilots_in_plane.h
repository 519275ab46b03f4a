#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

class MenuPilots;

/// One button for each seat of the plane on the stand. Basic mode has none.
class PilotsInPlane final : public Component {
public:
    static void Describe(TypeBuilder<PilotsInPlane>& type);

    static inline int selectSeatAfterFill = -1;

private:
    void WhenEnabled() override { plane = nullptr; }
    void Update() override;

    Ref<Object> icon;  // the pattern
    Vec2 step{1};
    int rows = 5;
    Ref<Object> plane;
    Entries buttons;
};

/// A seat, with its role and the face of whoever has it. A click asks who should.
class PilotButton final : public Component {
public:
    static void Describe(TypeBuilder<PilotButton>& type);

    void SetSeat(int index, ePilotSkill role, const Pilot* seated);

private:
    void Click() const;

    Ref<Renderer> portrait;
    Ref<Renderer> icon;
    Ref<Object> hand;
    Ref<MenuPilots> menu;
    int seat = 0;
    ePilotSkill pilotType = ePilotSkill::fighterPilot;
};

}  // namespace dovrask
