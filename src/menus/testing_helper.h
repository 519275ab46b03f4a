#pragma once

#include "engine/core/color.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "foundation/testing_switches.h"

namespace dovrask {

/// The testers' tools: their switches, and what they do to a scene. In normal play there is no such object, and
/// every question is answered with no.
class TestingHelper final : public TestingSwitches {
public:
    static void Describe(TypeBuilder<TestingHelper>& type);

    /// Once it has been true it stays so for the run, also after logging out.
    static bool IsTesterAccountLoggedIn();
    static void Forget() { wasTesterAccountLoggedIn = false; }

    /// Destroys the objectives, the other enemies or both; without `all`, only one of them.
    static void KillEnemies(bool objectives, bool nonObjectives, bool all);

    void ResetAll();
    void HideUI(bool hide);
    /// Shows again only what it hid itself.
    void HideCrosshair(bool hide) { Hide(crosshair, crosshairHidden, "Crosshair", hide); }
    void HideCrosshairAim(bool hide) { Hide(crosshairAim, crosshairAimHidden, "CrosshairAim", hide); }
    /// Leaves only the hangar's plane, on a magenta ground that is easy to cut away.
    void SwitchShowOnlyPlane(bool only);

    void NextResolution() const;
    void PrepareScreenShotNum() { ++screenNum; }
    /// Into the data folder, once this frame has been drawn.
    Routine TakeScreenshot(std::string suffix);
    Routine TakeScreenshotAllRes();

    static inline Ref<TestingHelper> instance;

    bool showFPS = false;
    bool immortal = false;
    bool forceNightMission = false;
    int forceMission = -1;

private:
    void WhenStarted() override;
    static void Hide(Ref<Object>& remembered, bool& hidden, std::string_view name, bool hide);

    static inline bool wasTesterAccountLoggedIn = false;

    int screenNum = 0;
    std::vector<Ref<Object>> hiddenInterface;
    Ref<Object> crosshair;
    Ref<Object> crosshairAim;
    bool crosshairHidden = false;
    bool crosshairAimHidden = false;
    std::vector<Ref<Renderer>> hiddenRenderers;
    Color defCameraColor = kBlack;
};

}  // namespace dovrask
