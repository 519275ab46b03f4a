/*
 * Ties pieces of the interface to the tutorial's step, which they poll instead of being told of
 * changes. TutorialHighlight looks at intervals and leaves the decision to FollowStep in its
 * subclasses; SetVisible then switches renderers and colliders, not the object, so that Update
 * keeps running and can show it again. The gamepad icon is animated separately, once its control
 * has reported creating it. The remaining components act once, when they are created or started.
 */
#include "missions/tutorial/highlights.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "flight/hud/flight_aids.h"
#include "foundation/platform/platform.h"
#include "missions/base_calls.h"
#include "ui/navigation/controller_selectable.h"

namespace dovrask {
namespace {

bool IsAtAnyOf(const std::vector<eTutorial>& steps) {
    return std::ranges::any_of(steps, Tutorial::IsAt);
}

bool IsAnyActive(const std::vector<Ref<Object>>& objects) {
    // References that are empty are passed over, and an empty list counts as none active.
    return std::ranges::any_of(objects, [](const Object* object) { return object && object->IsActive(); });
}

}  // namespace

void TutorialHighlight::Describe(TypeBuilder<TutorialHighlight>& type) {
    type.Field("pulse", &TutorialHighlight::pulse)
        .Method("Show", &TutorialHighlight::Show)
        .Method("Hide", &TutorialHighlight::Hide);
}

// Hidden before it is first drawn: a window that opens would otherwise flash it for a frame.
void TutorialHighlight::WhenCreated() {
    scale = transform().LocalScale();
    Hide();
}

void TutorialHighlight::Update() {
    if (!hidden && pulse)
        transform().SetLocalScale(scale *
                                  (1 + 0.2f * std::sin(3 * (useUnscaledTime ? Time::UnscaledNow() : Time::Now()))));
    if (Time::Now() < time) return;
    time = Time::Now() + interval;
    FollowStep();
}

void TutorialHighlight::SetVisible(bool visible) {
    // The state is stored and compared in one go, so the repeated calls from FollowStep cost
    // nothing. It starts as not hidden, which is why the Hide at creation does its work.
    if (std::exchange(hidden, !visible) == !visible) return;

    const Object* parent = object().Parent();
    VisibleInDiveMode* diveRule = object().Get<VisibleInDiveMode>();
    if (!diveRule && parent) diveRule = parent->Get<VisibleInDiveMode>();

    const auto switchItem = [&](Component* item) {
        if (!item) return;
        item->SetEnabled(visible);
        // Must come after SetEnabled: the dive rule of this object or of its parent has the last
        // word on an item that has just been switched on.
        if (visible && diveRule) diveRule->UpdateVisibleItem(*item);
    };
    switchItem(object().Get<Renderer>());
    for (const Object* child : object().Children()) switchItem(child->Get<Renderer>());
    for (Collider* collider : object().GetAllInChildren<Collider>(eSearch::includeInactive)) switchItem(collider);
}

void ShowWhenTutorial::Describe(TypeBuilder<ShowWhenTutorial>& type) {
    type.Extends<TutorialHighlight>().Field("step", &ShowWhenTutorial::step);
}

void ShowWhenTutorial::FollowStep() {
    if (BaseCalls::messageOpen()) return Hide();
    // A highlight for step 11 still exists at 16 and is destroyed at 17.
    if (ToInt(step) + 5 < Tutorial::GetStep()) object().Destroy();
    Tutorial::IsAt(step) ? Show() : Hide();
}

void ShowWhenTutorials::Describe(TypeBuilder<ShowWhenTutorials>& type) {
    type.Extends<TutorialHighlight>()
        .Field("steps", &ShowWhenTutorials::steps)
        .Field("deleteStep", &ShowWhenTutorials::deleteStep)
        .Field("useUnscaledTime", &ShowWhenTutorials::useUnscaledTime)
        .Field("hideIfObjectActive", &ShowWhenTutorials::hideIfObjectActive);
}

void ShowWhenTutorials::FollowStep() {
    // It can still show at deleteStep itself. Left unset, deleteStep is 0, and the highlight goes
    // as soon as the step is 1.
    if (ToInt(deleteStep) < Tutorial::GetStep()) return object().Destroy();
    IsAtAnyOf(steps) && !IsAnyActive(hideIfObjectActive) ? Show() : Hide();
}

void AnimateActionIconWhenTutorials::Describe(TypeBuilder<AnimateActionIconWhenTutorials>& type) {
    using Self = AnimateActionIconWhenTutorials;
    type.Field("steps", &Self::steps)
        .Field("stopIfObjectActive", &Self::stopIfObjectActive)
        .Field("controllerSelectable", &Self::controllerSelectable)
        .Field("blinkColor", &Self::blinkColor)
        .Field("blinkScale", &Self::blinkScale)
        .Field("animationSpeed", &Self::animationSpeed);
}

void AnimateActionIconWhenTutorials::WhenCreated() {
    if (!controllerSelectable) return;
    controllerSelectable->ActionIconCreated = [self = Ref(this)](Object& created) {
        // The control may outlive this component, so the callback holds a reference that it can
        // test.
        if (self) self->OnActionIconCreated(created);
    };
}

void AnimateActionIconWhenTutorials::OnActionIconCreated(Object& iconObject) {
    icon = iconObject.GetInChildren<TextMesh>();
    if (!icon) return;
    // The look to return to is read from each new icon, before Update has changed it.
    originalColor = icon->color;
    originalScale = icon->transform().LocalScale();
}

void AnimateActionIconWhenTutorials::Update() {
    if (Tutorial::IsFinished()) SetEnabled(false);
    const bool wasAnimating = std::exchange(animating, IsAtAnyOf(steps) && !IsAnyActive(stopIfObjectActive));
    // One more pass runs after the throbbing stops; its swell of 0 puts the original colour and
    // scale back.
    if (!icon || (!animating && !wasAnimating)) return;

    // The absolute value makes every half wave a beat: at a speed of 3 the icon swells about once
    // a second.
    const float swell = animating ? std::abs(std::sin(Time::Now() * animationSpeed)) : 0;
    icon->color = Lerp(originalColor, blinkColor, swell);
    icon->transform().SetLocalScale(Lerp(originalScale, blinkScale, swell));
}

void TutorialFinishStep::Describe(TypeBuilder<TutorialFinishStep>& type) {
    type.Field("step", &TutorialFinishStep::step);
}
void HideWhentutorialBelow::Describe(TypeBuilder<HideWhentutorialBelow>& type) {
    type.Field("step", &HideWhentutorialBelow::step);
}

void HideWhentutorialBelow::WhenCreated() {
    // Tested only at creation, so reaching the step later doesn't bring the object back before it
    // is next created.
    if (Tutorial::GetStep() < ToInt(step)) object().Destroy();
}

void TutorialHandMaterial::WhenStarted() {
    Renderer* hand = object().Get<Renderer>();
    const MaterialPtr arrow =
        Platform::macOsStandalone() && !Platform::steam() ? Material::Find("UI/UI_hand_arrow") : nullptr;
    if (hand && arrow) hand->SetMaterial(arrow);
}

}  // namespace dovrask
