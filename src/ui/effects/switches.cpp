/*
 * Shows, hides, moves or detaches objects at moments tied to a component's start. The immediate
 * ones act straight from `WhenStarted`, while the delayed ones start a `Routine` there, which
 * waits by `co_await` and then acts once. `MUISetupHideAll` is also bound by name, so it can be
 * called again later.
 */
#include "ui/effects/switches.h"

#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void MUI_HideObjectsWhenVisible::Describe(TypeBuilder<MUI_HideObjectsWhenVisible>& type) {
    type.Field("objects", &MUI_HideObjectsWhenVisible::objects);
}

void MUI_HideWhenKeyPresent::Describe(TypeBuilder<MUI_HideWhenKeyPresent>& type) {
    type.Field("keyID", &MUI_HideWhenKeyPresent::keyID);
}

void MUI_HideWhenKeyPresent::WhenStarted() {
    if (Preferences::HasKey(keyID)) object().SetActive(false);
}

void MUI_setup_ShowHide::Describe(TypeBuilder<MUI_setup_ShowHide>& type) {
    using Self = MUI_setup_ShowHide;
    type.Field("objectToShow", &Self::objectToShow)
        .Field("objectToHide", &Self::objectToHide)
        .Method("MUISetupHideAll", &Self::MUISetupHideAll);
}

void MUI_setup_ShowHide::MUISetupHideAll(bool hide) {
    // Kept because `WhenStarted` repeats the call with this value: a call made before the start is
    // thus not undone.
    hideAllCall = hide;
    SetActive(objectToShow, !hide);
    // This list goes off for either value of `hide`, and it comes second, so an object in both
    // lists ends hidden.
    SetActive(objectToHide, false);
}

void DelayedActivateObject::Describe(TypeBuilder<DelayedActivateObject>& type) {
    using Self = DelayedActivateObject;
    type.Field("objects", &Self::objects).Field("delayLoops", &Self::delayLoops).Field("delaySec", &Self::delaySec);
}

Routine DelayedActivateObject::Activate() {
    co_await Frames(delayLoops);
    if (delaySec > 0) co_await Seconds(delaySec);
    SetActive(objects, true);
}

void ShowGameObjectDelayed::Describe(TypeBuilder<ShowGameObjectDelayed>& type) {
    type.Field("delayInSeconds", &ShowGameObjectDelayed::delayInSeconds)
        .Field("objectToShow", &ShowGameObjectDelayed::objectToShow);
}

Routine ShowGameObjectDelayed::Show() {
    co_await Seconds(delayInSeconds);
    SetActive(objectToShow, true);
}

void ChangeParentPosition::Describe(TypeBuilder<ChangeParentPosition>& type) {
    type.Field("parentObject", &ChangeParentPosition::parentObject).Field("delay", &ChangeParentPosition::delay);
}

Routine ChangeParentPosition::Move() {
    if (delay > 0) co_await Seconds(delay);
    // The parent is looked up after the delay. A root object without `parentObject` moves nothing,
    // but still goes.
    if (const Object* moved = parentObject ? parentObject.Get() : object().Parent())
        moved->transform().SetPosition(transform().Position());
    object().Destroy();
}

void DetachOnStart::Describe(TypeBuilder<DetachOnStart>& type) {
    type.Field("destroyTime", &DetachOnStart::destroyTime);
}

Routine DetachOnStart::Detach() {
    object().SetParent(nullptr);
    // Zero or less, as by default, leaves the object detached without destroying it.
    if (destroyTime <= 0) co_return;
    co_await Seconds(destroyTime);
    object().Destroy();
}

}  // namespace dovrask
