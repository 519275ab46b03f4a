#pragma once

#include "engine/scene/object.h"

namespace dovrask {

// Small components that show, hide or move objects at some moment.

/// Hides other objects for as long as its own is shown.
class MUI_HideObjectsWhenVisible final : public Component {
public:
    static void Describe(TypeBuilder<MUI_HideObjectsWhenVisible>& type);

private:
    void WhenEnabled() override { SetActive(objects, false); }
    void WhenDisabled() override { SetActive(objects, true); }

    std::vector<Ref<Object>> objects;
};

/// Hides its object if the preference store holds a key.
class MUI_HideWhenKeyPresent final : public Component {
public:
    static void Describe(TypeBuilder<MUI_HideWhenKeyPresent>& type);

private:
    void WhenStarted() override;

    std::string keyID = "Offer3";
};

/// Sets a scene up by showing one list of objects and hiding another. "MUISetupHideAll" hides the first list too.
class MUI_setup_ShowHide final : public Component {
public:
    static void Describe(TypeBuilder<MUI_setup_ShowHide>& type);

    void MUISetupHideAll(bool hide);

private:
    void WhenStarted() override { MUISetupHideAll(hideAllCall); }

    std::vector<Ref<Object>> objectToShow;
    std::vector<Ref<Object>> objectToHide;
    bool hideAllCall = false;
};

/// Shows objects some frames, and then some seconds, after it has started.
class DelayedActivateObject final : public Component {
public:
    static void Describe(TypeBuilder<DelayedActivateObject>& type);

private:
    void WhenStarted() override { Run(Activate()); }
    Routine Activate();

    std::vector<Ref<Object>> objects;
    int delayLoops = 0;
    float delaySec = 0;
};

/// Shows objects some seconds after it has started.
class ShowGameObjectDelayed final : public Component {
public:
    static void Describe(TypeBuilder<ShowGameObjectDelayed>& type);

private:
    void WhenStarted() override { Run(Show()); }
    Routine Show();

    float delayInSeconds = 3;
    std::vector<Ref<Object>> objectToShow;
};

/// A marker that moves its parent, or another object, to where it is, and then goes.
class ChangeParentPosition final : public Component {
public:
    static void Describe(TypeBuilder<ChangeParentPosition>& type);

private:
    void WhenStarted() override { Run(Move()); }
    Routine Move();

    Ref<Object> parentObject;
    float delay = 0;
};

/// Frees its object from its parent, and may destroy it some seconds later.
class DetachOnStart final : public Component {
public:
    static void Describe(TypeBuilder<DetachOnStart>& type);

private:
    void WhenStarted() override { Run(Detach()); }
    Routine Detach();

    float destroyTime = -1;
};

/// A probe that logs when its object is shown and hidden.
class OnEnableDisableHandler final : public Component {
    void WhenEnabled() override { Log::Info("OnEnable {}", object().Path()); }
    void WhenDisabled() override { Log::Info("OnDisable {}", object().Path()); }
};

}  // namespace dovrask
