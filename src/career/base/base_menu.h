#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "missions/tutorial/tutorial.h"

namespace dovrask {

class MissionGenerator;
struct ShowWhenScriptConditionResult;

/// The home base's screen: it lays out the airfield, moves between the overview and the hangar, and opens one tab at
/// a time.
class BaseMenu final : public Component {
public:
    static void Describe(TypeBuilder<BaseMenu>& type);

    /// Whatever pops up by itself waits while one is.
    static bool IsOpenedAnyBaseWindow() { return instance && instance->openedBaseWindowsCounter > 0; }
    static void RestoreColorSet();

    void Overview();
    void Hangar();
    /// Closes every window and goes outside.
    void CloseWindows();
    /// The tab that a gamepad's next step opens.
    void SuggestTab(Object* button) { suggestedTab = button; }
    /// A tab has refused to open; a gamepad goes on to the next.
    void OnMenuTabForceClosed();
    /// The shop was opened: its promotion's button has done its work for this run.
    void OnOpenedPremiumStore();

    static inline Ref<BaseMenu> instance;
    static inline bool hangarView = false;
    static inline bool premiumStoreOpened = false;

    Ref<Object> menuBase;
    Ref<Object> hangarCloseButton;
    Ref<Object> planesCloseButton;
    Ref<Object> menuButtonPlanes;
    Ref<Object> menuButtonHangar;
    Ref<Object> menuButtonBriefing;
    Ref<Object> buttonPremiumStorePromo;  // shown while a promotion of the shop runs

private:
    friend class BaseWindow;

    struct PreferredTab {
        static void Describe(TypeBuilder<PreferredTab>& type);

        std::vector<eTutorial> steps;
        Ref<Object> button;
    };

    void WhenCreated() override;
    void WhenStarted() override { Run(Settle()); }
    void Update() override;
    Routine Settle();

    bool TabsAreInReach() const;
    void SelectTab(Object* button);
    void StepTab(int direction);
    Object* FirstTab() const;
    Routine StepPastRefusedTab();
    Routine OnDeleteSave();
    Routine OnPurchasedColorEditorInApp();
    void Condition_IsTutorialFinished(ShowWhenScriptConditionResult& result) const;
    void Condition_CanShowButtonEditorUnlocked(ShowWhenScriptConditionResult& result) const;
    void Condition_IsInappsForGold(ShowWhenScriptConditionResult& result) const;
    void Condition_IsInappsForMoney(ShowWhenScriptConditionResult& result) const;

    std::array<Ref<Object>, 2> basePos;  // where the camera looks: the overview, and the hangar
    Ref<Object> outside;
    Ref<MissionGenerator> missionGenerator;
    std::vector<Ref<Object>> windows;
    std::vector<Ref<Object>> hideUtilsButtons;  // while a window is open
    std::vector<Ref<Object>> tabs;
    Ref<Renderer> tabMarker;
    std::vector<PreferredTab> preferredButtonsInTutorial;

    Ref<Object> location;
    Ref<Object> selectedTab;
    Ref<Object> suggestedTab;
    int areaType = 0;
    int openedBaseWindowsCounter = 0;
    int lastButtonSelectionDirection = 1;
};

/// Marks a window of the base, which holds back pop-ups and the buttons at the sides while it is open.
class BaseWindow final : public Component {
public:
    static void Describe(TypeBuilder<BaseWindow>& type);

private:
    void WhenEnabled() override { Count(1); }
    void WhenDisabled() override { Count(-1); }
    void Count(int change) const;

    bool lockCamera = true;
};

}  // namespace dovrask
