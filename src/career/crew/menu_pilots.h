#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

class TrainWindow;

/// The list of pilots, with new recruits at its end. It is opened to train somebody, or to fill a seat.
class MenuPilots final : public Component {
public:
    static void Describe(TypeBuilder<MenuPilots>& type);

    /// Opens on those who could take this seat of the plane on the stand.
    void Assign(int seatToFill, ePilotSkill roleToFill);
    /// Recruits, seats or trains, whichever that pilot's entry offers.
    void Choose(PilotPtr pilot);
    bool IsAssigning() const { return seat >= 0; }

private:
    void WhenEnabled() override;
    void WhenDisabled() override { seat = -1; }
    void GoBack();
    /// Scrolls to the recruits, or back up from them.
    Routine OnShowRecruits();
    void SelectFirstEntry(bool preferRecruits) const;

    void UpdatePilotsList();
    bool Suits(const Pilot& pilot) const;
    Object& List(const PilotPtr& pilot);
    void Recruit(const PilotPtr& pilot);
    void Seat(const Pilot& pilot);

    Ref<Object> icon;  // the pattern of an entry
    int columns = 2;
    Vec2 step{3.6f, 3.2f};
    Ref<TrainWindow> trainWindow;
    Ref<Object> hangarWindow;
    Ref<Object> buttonShowRecruit;
    Ref<TextMesh> backLabel;  // "Back" to the hangar when filling a seat, or else "Close"

    Entries entries;
    int firstButtonIdex = -1;  // the entry that a gamepad starts from
    Ref<Object> firstRecruit;
    Ref<Object> recruitHand;  // the lesson's pointer, which rides on the first recruit's button
    std::vector<PilotPtr> pilotsToRecruit;
    int seat = -1;
    ePilotSkill role = ePilotSkill::fighterPilot;
};

/// One pilot of that list: face, name, where they are, and their skills.
class PilotInfoTag final : public Component {
public:
    static void Describe(TypeBuilder<PilotInfoTag>& type);

    void SetPilot(PilotPtr shown);
    /// What a gamepad selects.
    Object* Button() const;

private:
    void LateUpdate() override;
    void Click() const { parentWnd->Choose(pilot); }

    Ref<MenuPilots> parentWnd;
    Ref<Renderer> portrait;
    Ref<TextMesh> tmN;
    Ref<TextMesh> tmA;
    Ref<TextMesh> tmB;
    Ref<PriceLabel> tmP;
    std::vector<Ref<Renderer>> progress;  // by skill
    PilotPtr pilot;
};

}  // namespace dovrask
