/*
 * Changes the scene on a click, at once or after a fade. For a fade, LoadScane creates a separate
 * object with its own copy of the name and time, so the routine does not depend on the button that
 * started it. The static fadeLoad refers to that object while the fade runs, and turns further
 * requests away until then.
 */
#include "ui/buttons/load_scene.h"

#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/pause_manager.h"
#include "ui/fade.h"

namespace dovrask {
namespace {

// An empty name passes; MUI_click_LoadScene::Click treats it as nothing to load.
void RequireScene(Findings& findings, const std::string& name) {
    findings.Require(name.empty() || Scene::Exists(name), fmt::format("unknown scene '{}'", name));
}

}  // namespace

void MUI_click_LoadScene::Describe(TypeBuilder<MUI_click_LoadScene>& type) {
    type.Field("sceneName", &MUI_click_LoadScene::sceneName).Method("Click", &MUI_click_LoadScene::Click);
}

void MUI_click_LoadScene::Validate(Findings& findings) const {
    RequireScene(findings, sceneName);
}

void MUI_click_LoadScene::Click() const {
    if (!sceneName.empty()) Scene::Load(sceneName);
}

void MUI_click_LoadScene_Fade::Describe(TypeBuilder<MUI_click_LoadScene_Fade>& type) {
    using Self = MUI_click_LoadScene_Fade;
    type.Field("sceneName", &Self::sceneName).Field("fadeTime", &Self::fadeTime).Method("Click", &Self::Click);
}

void MUI_click_LoadScene_Fade::Validate(Findings& findings) const {
    RequireScene(findings, sceneName);
}

bool MUI_click_LoadScene_Fade::LoadScane(std::string_view sceneName, float fadeTime) {
    if (fadeLoad) return false;
    PauseManager::SetTimeScale(1);
    fadeLoad = Object::Create(fmt::format("Loading scene {}", sceneName)).Add<MUI_click_LoadScene_Fade>();
    fadeLoad->sceneName = sceneName;
    fadeLoad->fadeTime = fadeTime;
    fadeLoad->Run(fadeLoad->FadeAndLoad());
    return true;
}

Routine MUI_click_LoadScene_Fade::FadeAndLoad() {
    co_await NextFrame();
    Fade::Out(fadeTime);
    // With a fadeTime of 1 begun at 20, the loop goes on through 21 and the scene loads in the
    // first frame after that.
    for (const float start = Time::Now(); Time::Now() - start <= fadeTime;) {
        // The loop is timed by the scaled clock, so a pause set during the fade would keep it from
        // ending.
        if (Time::Scale() == 0) PauseManager::SetTimeScale(1);
        co_await NextFrame();
    }
    // Cleared before the load, so that the static reference does not block the next change.
    fadeLoad = nullptr;
    Scene::Load(sceneName);
}

void MUI_click_LoadScene_Progress_Fade::Describe(TypeBuilder<MUI_click_LoadScene_Progress_Fade>& type) {
    type.Extends<MUI_click_LoadScene_Fade>();
}

}  // namespace dovrask
