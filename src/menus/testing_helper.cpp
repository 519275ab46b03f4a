/*
 * Gives testers switches and scene tricks: killing enemies, hiding the interface or everything but
 * the plane, and taking screenshots at a list of resolutions. The first helper to start becomes
 * the shared instance that other code reads its switches from. Each hiding method remembers what
 * it turned off itself, so that undoing it leaves alone what was off before. The screenshot
 * routines take the selected resolution from MUI_setup_Scaler, where the resolution methods store
 * it.
 */
#include "menus/testing_helper.h"

#include "career/hangar/player_planes.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/combat/hull_manager.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/pause_manager.h"
#include "ui/layout/screen_layout.h"
#include "world/sky/color_setup.h"

namespace dovrask {
namespace {

constexpr float kCertainDamage = 100'000;
constexpr Color kCutOutBackground{1, 0, 1, 1};
// Frames drawn between a resolution change and its screenshot, so that the picture isn't taken
// before the new size is in place.
constexpr int kFramesToResize = 4;

// Without a ColorSetup instance nothing counts as colour style, so nothing is spared from hiding
// on that account.
bool IsColorStyle(const Object& object) {
    return ColorSetup::instance && object.IsInside(ColorSetup::instance->object());
}

// The index isn't checked, so callers must pass one inside testResolutions. It is stored because
// NextResolution counts on from it and TakeScreenshot names its file by it.
void SelectTestResolution(int index) {
    MUI_setup_Scaler::currTestResolutionsIndex = index;
    const auto& device = MUI_setup_Scaler::testResolutions[index];
    Screen::Apply({{device.width, device.height}, false, Screen::Settings().monitor});
    Log::Info("Resolution changed to {}x{} {}", device.width, device.height, device.screenshotName);
}

}  // namespace

void TestingHelper::Describe(TypeBuilder<TestingHelper>& type) {
    using Self = TestingHelper;
    type.Method("ResetAll", &Self::ResetAll)
        .Method("HideUI", &Self::HideUI)
        .Method("HideCrosshair", &Self::HideCrosshair)
        .Method("HideCrosshairAim", &Self::HideCrosshairAim)
        .Method("SwitchShowOnlyPlane", &Self::SwitchShowOnlyPlane)
        .Method("NextResolution", &Self::NextResolution)
        .Method("PrepareScreenShotNum", &Self::PrepareScreenShotNum)
        .Method("TakeScreenshot", &Self::TakeScreenshot)
        .Method("TakeScreenshotAllRes", &Self::TakeScreenshotAllRes);
}

void TestingHelper::WhenStarted() {
    // A second helper removes itself before touching the shared pointers, so the first one keeps
    // its switches and its lists of hidden things.
    if (instance) return object().Destroy();
    instance = this;
    switches = this;
    object().Persist();
}

void TestingHelper::ResetAll() {
    // Resets the switches alone: a hidden interface, the selected resolution and the screenshot
    // number stay as they are.
    showFPS = dontUseColorSetup = immortal = forceNightMission = false;
    forceMission = -1;
}

void TestingHelper::KillEnemies(bool objectives, bool nonObjectives, bool all) {
    // A hull leaves the registry as it dies.
    const std::vector<Ref<Hull>> hulls(HullManager::All().rbegin(), HullManager::All().rend());
    // Life is checked at each hull's turn, not when the list was copied, so a hull that died from
    // an earlier hit in this loop is passed over.
    for (Hull* hull : hulls) {
        if (!hull || !hull->IsAlive() || hull->party != eParty::enemy ||
            !(hull->isObjective ? objectives : nonObjectives))
            continue;
        hull->HitNoArmor(kCertainDamage);
        if (!all) return;
    }
}

void TestingHelper::HideUI(bool hide) {
    // Asking again for the current state must do nothing, or a repeated hide would first show
    // everything.
    if (std::exchange(uiHidden, hide) == hide) return;
    SetActive(std::exchange(hiddenInterface, {}), true);
    const Object* rig = Scene::Find("MUI_Camera");
    if (!hide || !rig) return;
    for (Object* child : rig->Children()) {
        // Children that are already inactive are not listed, so showing the interface again
        // doesn't switch them on.
        if (child->IsActiveSelf() && !IsColorStyle(*child)) hiddenInterface.emplace_back(child);
    }
    SetActive(hiddenInterface, false);
}

void TestingHelper::Hide(Ref<Object>& remembered, bool& hidden, std::string_view name, bool hide) {
    if (std::exchange(hidden, hide) == hide) return;
    // The object is kept after the first search; the name is looked up again when the reference is
    // empty.
    if (!remembered) remembered = Scene::Find(name);
    SetActive(remembered, !hide);
}

void TestingHelper::SwitchShowOnlyPlane(bool only) {
    // Has to be read before the next loop, which empties the list.
    const bool wasOnly = !hiddenRenderers.empty();
    for (Renderer* renderer : std::exchange(hiddenRenderers, {})) {
        if (renderer) renderer->SetEnabled(true);
    }
    // Asking for the plane alone while there is no current plane works like switching the mode
    // off.
    const Object* plane = only ? PlayerPlanes::currentPlane.Get() : nullptr;
    for (Camera* camera : Camera::All()) {
        if (camera->orthographic) continue;
        // While the mode is on, the background is already magenta; remembering it then would lose
        // the real colour.
        if (!wasOnly) defCameraColor = camera->background;
        camera->background = plane ? kCutOutBackground : defCameraColor;
    }
    if (!plane) return;
    for (Renderer* renderer : Scene::FindAll<Renderer>()) {
        const Object& drawn = renderer->object();
        if (renderer->IsEnabled() && !drawn.IsInside(*plane) && !IsColorStyle(drawn))
            hiddenRenderers.emplace_back(renderer)->SetEnabled(false);
    }
}

void TestingHelper::NextResolution() const {
    const int count = static_cast<int>(MUI_setup_Scaler::testResolutions.size());
    // Wraps round: with five resolutions, index 4 leads to 0, and so does a starting index of -1.
    SelectTestResolution((MUI_setup_Scaler::currTestResolutionsIndex + 1) % count);
}

// The suffix is taken by value because the routine pauses before using it, when a caller's string
// might be gone.
Routine TestingHelper::TakeScreenshot(std::string suffix) {
    co_await EndOfFrame();
    const int device = MUI_setup_Scaler::currTestResolutionsIndex;
    const std::string name = device >= 0 ? std::string(MUI_setup_Scaler::testResolutions[device].screenshotName)
                                         : fmt::format("{}x{}", Screen::Width(), Screen::Height());
    // With number 7, name "tablet" and suffix "_b" this gives Screenshot_0007_tablet_b.png. The
    // number changes only through PrepareScreenShotNum, so a series over all resolutions shares
    // one, and repeating a shot without raising it reuses the name.
    const auto file = Application::DataFolder() / fmt::format("Screenshot_{:04}_{}{}.png", screenNum, name, suffix);
    if (!Graphics::IsAvailable() || !Graphics::ReadScreen().SavePng(file))
        Log::Warning("Cannot write {}", file.string());
}

Routine TestingHelper::TakeScreenshotAllRes() {
    const float timeScale = Time::Scale();
    // Time stands still so that each resolution shows the same moment; the wait below is therefore
    // counted in frames, not seconds.
    PauseManager::SetTimeScale(0);
    for (int i = 0; i < std::ssize(MUI_setup_Scaler::testResolutions); ++i) {
        SelectTestResolution(i);
        co_await Frames(kFramesToResize);
        co_await TakeScreenshot({});
    }
    // Puts back the scale found at the start, which may itself have been 0. The last resolution
    // stays selected.
    PauseManager::SetTimeScale(timeScale);
}

bool TestingHelper::IsTesterAccountLoggedIn() {
    // The account is compared until it matches once; from then on the stored answer is used. The
    // editor's yes is added on return and never stored, so Forget doesn't change it.
    if (!wasTesterAccountLoggedIn && CloudSave_UserSession::IsLoggedIn()) {
        wasTesterAccountLoggedIn =
            std::ranges::count(Deployment::Settings().testerAccounts, CloudSave_UserSession::logged_account_id);
    }
    return wasTesterAccountLoggedIn || Platform::editor();
}

}  // namespace dovrask
