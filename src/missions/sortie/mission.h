#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "flight/sortie.h"
#include "missions/generation/task.h"

namespace dovrask {

struct ShowWhenScriptConditionResult;
class Translate;

/// Runs the mission scene: it sets the generated mission going, judges its objectives, and opens the window of its
/// outcome.
class Mission final : public Component {
public:
    static void Describe(TypeBuilder<Mission>& type);
    void Validate(Findings& findings) const override;
    /// As when the program starts: no mission flown.
    static void Forget();

    /// A mission is being flown. The flight keeps it.
    static inline bool& on = Sortie::on;
    static inline Ref<Mission> instance;
    static inline bool secondaryCompleted = false;
    static inline bool gameOver = false;
    /// The generator's objectives.
    static std::vector<Task>& Tasks();

    /// For a hull that the player's own fire has destroyed.
    static void IncreaseKillCount();
    static int GetKillsCount() { return instance ? instance->killsCount : 0; }
    static int GetTargetsCount();
    void OnSpawnLateBomberAssist() { solo = false; }

    /// The last plane is lost: first the objectives stop, and a little later the failure window opens.
    static void PrepareGameOver();
    static void GameOver(bool planeCrashedGroundOrHull);

    // What the windows' buttons call.
    void ContinueMission();
    void EndMission();
    void ClaimMissionReward();
    void OnSkipTutorial();
    /// For the lines of the reward. All of the parameter's words must hold: "basic", "advanced", "premium", "hardcore".
    void Condition_Is(ShowWhenScriptConditionResult& result) const;
    void Condition_IsBaseGoldReward(ShowWhenScriptConditionResult& result) const;
    void Condition_IsCommunityMode(ShowWhenScriptConditionResult& result) const;
    void Condition_IsNotCommunityMode(ShowWhenScriptConditionResult& result) const;

    bool primaryCompleted = false;

private:
    void WhenCreated() override;
    void WhenStarted() override { Run(StartYielded()); }
    void WhenDestroyed() override;

    Routine StartYielded();
    Routine SpawnPlayerPlanes();
    void GiveOrders();

    eTaskResult Evaluate();
    Routine WatchObjectives();
    Routine PrimaryCompleted();
    Routine SecondaryCheck();
    Routine MissionFailed();
    void OpenWindow(Object* opener) const;

    Routine ShowObjectives(void (Mission::*list)());
    void ListObjectives();
    void ListSecondaryObjective();
    void AddSecondaryLine(int firstLine, int enemies);
    void ShowSymbol(int line, int cell, const Color& color) const;
    void HideObjectives();

    void Print();
    void PrintCommunityResult() const;
    void PrintRewards() const;

    Ref<TextMesh> goalText;
    std::vector<Ref<Renderer>> goalSymbol;  // one beside each line
    Ref<TextMesh> failText;
    Ref<TextMesh> failHintText;
    Ref<TextMesh> questionText;
    std::vector<Ref<TextMesh>> reward;
    Ref<TextMesh> textLabelPremium;
    Ref<TextMesh> killPointsCommunityMode;
    Ref<Object> successWndNormalMode;
    Ref<Object> successWndCommunityMode;
    Ref<Object> textInfoCommunityNotLoggedToCloud;
    Ref<Object> textInfoCommunityInEditor;
    Ref<Object> failButton;  // a click on one of these three opens its window
    Ref<Object> completeButton;
    Ref<Object> questionButton;
    Ref<Object> hiddenUIWindow;
    Ref<Translate> abortQuestion;  // says where breaking off leads
    Ref<Translate> claimLabel;     // the claim says so only where there is a reward

    int playerPlanesCount = 0;
    int killsCount = 0;
    bool solo = false;
    bool stopObjectives = false;
    bool ended = false;
    bool settled = false;  // by a claim or by skipping the tutorial
    std::string reason;
};

}  // namespace dovrask
