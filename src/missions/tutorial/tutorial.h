#pragma once

#include "engine/scene/component.h"

namespace dovrask {

class PlaneBody;

/// The steps of the tutorial. Careers store these values, which are not in the order of play.
NAMED_ENUM(eTutorial, activateSteering, turnThePlane, approachEnemyFighters, lockFighter, shootFighter,
           lockSecondFighter, shootSecondFighter, destroyAllFighters,

           firstBase = 10, closeMsgBoxBA, closeMsgBoxBB, startMission2,

           activateSteering2 = 19, approachBombTarget, switchToBombs, dropBomb, bombingDone,

           secondBase = 30, openHangar, closeText, setupPlane, startMission3,

           activateSteering3 = 39, switchToOtherPlane, ordersInfo = 42, destroyTargets,

           thirdBase = 50, manageResources, raiseStructures, learnSkills, trainPilots, upgradePlanes, buyPlanes,
           recruitPilots, lastBase, tmpResourcesStep, tmpRaiseStructures, endTutorialMission = 60, startMission4 = 62,
           startMission5, learnSkillsDone, trainPilotsDone, upgradePlanesDone,

           endTutorialBase = 100, num);

/// Leads a new player through the first flights and the base visits between them. Its state is the career's tutorial
/// step.
class Tutorial final : public Component {
public:
    static void Describe(TypeBuilder<Tutorial>& type);

    static inline int destroyedEnemyPlanesCount = 0;

    static int GetStep() { return Step(); }
    static bool IsAt(eTutorial wanted) { return Step() == ToInt(wanted); }
    static void SetStep(int value) { Step() = value; }
    static void SetStep(eTutorial value) { Step() = ToInt(value); }
    static void SetNextStep() { ++Step(); }
    static void SetPrevStep() { --Step(); }
    static bool IsFinished() { return Step() >= ToInt(eTutorial::endTutorialBase); }
    static void StepFinished() { GoOnTo(static_cast<eTutorial>(Step() + 1)); }

    static bool ShowPlanesShop() { return HasReached(eTutorial::buyPlanes); }
    static bool ShowPilots() { return HasReached(eTutorial::recruitPilots); }

    static void SkipTutorial();
    static void AfterPurchasedFreePlane();
    /// Speaks the opening of the first two missions. True if it has, and no orders are wanted.
    static bool RadioOnMissionStart();

    static int GetMaxPilotLevelsSum();
    static bool IsAnyPlaneUpgraded();

private:
    void WhenStarted() override { Run(Begin()); }
    Routine Begin();

    static int& Step();
    static bool HasReached(eTutorial wanted) {
        return Step() >= ToInt(wanted) && !IsAt(eTutorial::startMission4) && !IsAt(eTutorial::startMission5);
    }
    /// To a step that has something to say.
    static void GoOnTo(eTutorial next) {
        SetStep(next);
        showInfo = true;
    }

    Routine TeachFlying();
    void Show();
    void FollowPilot(const PlaneBody& plane);
    static void FollowDogfight();
    static void FollowBombing();

    Routine TeachBase();
    static void ResumeBaseLesson();
    static void RaiseBalloons();
    static Routine FollowFirstVisits();
    Routine FollowEconomy() const;
    void CheckEconomy() const;

    static inline bool showInfo = true;  // the step's message has yet to be shown

    Ref<Object> learnWindow;
    Ref<Object> upgradeWindow;
    Ref<Object> trainWindow;

    int lastShow = -1;  // the step whose hint is up
    float heading = 0;
    Ref<const PlaneBody> myPlane;
    int pilotsCount = 0;
};

}  // namespace dovrask
