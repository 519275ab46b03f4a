#pragma once

#include "engine/render/fwd.h"
#include "flight/hud/flight_aids.h"
#include "missions/tutorial/tutorial.h"

// Pieces of the interface that follow the tutorial's step.

namespace dovrask {

class ControllerSelectable;

/// A pointer that shows, and may pulse, while the player is to use a control.
class TutorialHighlight : public Component, public TutorialVeto {
public:
    static void Describe(TypeBuilder<TutorialHighlight>& type);

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// Switches off again a renderer or collider that something else has switched on while this is hidden.
    void UpdateVisibleItem(Component& item) const override {
        if (hidden) item.SetEnabled(false);
    }

protected:
    TutorialHighlight(bool pulse, float interval) : pulse(pulse), interval(interval) {}

    bool useUnscaledTime = false;

private:
    void WhenCreated() override;
    void Update() override;
    void SetVisible(bool visible);
    /// Shows, hides or destroys it, as the step demands.
    virtual void FollowStep() = 0;

    bool pulse;
    float interval;  // seconds between two looks at the step
    float time = 0;
    bool hidden = false;
    Vec3 scale;
};

/// For one step, and not behind a message box. It goes for good five steps later.
class ShowWhenTutorial final : public TutorialHighlight {
public:
    static void Describe(TypeBuilder<ShowWhenTutorial>& type);
    ShowWhenTutorial() : TutorialHighlight(true, 0.1f) {}

private:
    void FollowStep() override;

    eTutorial step{};
};

class ShowWhenTutorials final : public TutorialHighlight {
public:
    static void Describe(TypeBuilder<ShowWhenTutorials>& type);
    ShowWhenTutorials() : TutorialHighlight(false, 0.2f) {}

private:
    void FollowStep() override;

    std::vector<eTutorial> steps;
    eTutorial deleteStep{};  // it goes for good beyond this
    std::vector<Ref<Object>> hideIfObjectActive;
};

/// Makes a control's gamepad icon throb during some steps.
class AnimateActionIconWhenTutorials final : public Component {
public:
    static void Describe(TypeBuilder<AnimateActionIconWhenTutorials>& type);

    void OnActionIconCreated(Object& iconObject);

private:
    void WhenCreated() override;
    void Update() override;

    std::vector<eTutorial> steps;
    std::vector<Ref<Object>> stopIfObjectActive;
    Ref<ControllerSelectable> controllerSelectable;
    Color blinkColor = kWhite;
    Vec3 blinkScale{1};
    float animationSpeed = 3;

    Ref<TextMesh> icon;
    Color originalColor;
    Vec3 originalScale;
    bool animating = false;
};

/// Finishes a step when its object is shown.
class TutorialFinishStep final : public Component {
public:
    static void Describe(TypeBuilder<TutorialFinishStep>& type);

private:
    void WhenEnabled() override {
        if (Tutorial::IsAt(step)) Tutorial::StepFinished();
    }

    eTutorial step{};
};

/// Takes its object out of a scene that is loaded before a step has been reached.
class HideWhentutorialBelow final : public Component {
public:
    static void Describe(TypeBuilder<HideWhentutorialBelow>& type);

private:
    void WhenCreated() override;

    eTutorial step{};
};

/// Points with an arrow, not a hand, on macOS.
class TutorialHandMaterial final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
