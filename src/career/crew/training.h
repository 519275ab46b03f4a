#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

/// One pilot's training.
class TrainWindow final : public Component {
public:
    static void Describe(TypeBuilder<TrainWindow>& type);

    void Open(PilotPtr trainee);
    void Print() const;
    Pilot& Trainee() const { return *pilot; }

private:
    Ref<TextMesh> tn;
    Ref<Renderer> portrait;
    PilotPtr pilot;
};

/// One skill in that window, which sells its next level for silver.
class TrainButton final : public Component {
public:
    static void Describe(TypeBuilder<TrainButton>& type);

    void Print() const;

private:
    void Train() const;
    TrainWindow& Window() const { return *object().GetInParents<TrainWindow>(); }

    ePilotSkill skill = ePilotSkill::fighterPilot;
    Ref<Renderer> progress;
    Ref<TextMesh> tmD;
    Ref<PriceLabel> tmP;
    Ref<Object> buyButton;
};

}  // namespace dovrask
