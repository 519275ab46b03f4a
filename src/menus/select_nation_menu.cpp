#include "menus/select_nation_menu.h"

#include "career/records/achievements.h"
#include "career/records/player.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "input/controller_input.h"
#include "ui/fade.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"
#include "ui/navigation/selection_window.h"

namespace dovrask {

void SelectNationMenu::Describe(TypeBuilder<SelectNationMenu>& type) {
    using Self = SelectNationMenu;
    type.Field("mainScreen", &Self::mainScreen)
        .Field("nationButtons", &Self::nationButtons)
        .Field("buttonsPos1Row", &Self::buttonsPos1Row)
        .Field("joysticScreen", &Self::joysticScreen)
        .Method("OnStartGame", &Self::OnStartGame)
        .Method("OnStartGameYielded", &Self::OnStartGameYielded);
}

void SelectNationMenu::WhenCreated() {
    const int last = Preferences::GetInt("LastBaseNation", -1);
    auto* window = mainScreen->Get<ControllerSelectionWindow>();
    if (window && last >= 0 && last < std::ssize(nationButtons)) window->defaultFirstSelected = nationButtons[last];
}

void SelectNationMenu::WhenStarted() {
    if (Platform::desktopLike() && buttonsPos1Row.size() == nationButtons.size() && RowFitsScreen()) {
        for (size_t i = 0; i < nationButtons.size(); ++i)
            SetWorldXY(nationButtons[i]->transform(), buttonsPos1Row[i]->transform().Position());
    }
    SetActive(buttonsPos1Row, false);
}

bool SelectNationMenu::RowFitsScreen() const {
    const Rect view = MUI_Input::View();
    return std::ranges::all_of(buttonsPos1Row, [&](const Renderer* slot) {
        return slot->WorldBounds().min.x >= view.min.x && slot->WorldBounds().max.x <= view.max.x;
    });
}

void SelectNationMenu::OnStartGame() {
    if (loading) return;
    const bool canTilt =
        Platform::haveAccelerometer() && !Platform::console() && !ControllerInput::HaveUIInputFromJoystick();
    if (Player::Career().finishedMissions > 0 || !canTilt) {
        Run(OnStartGameYielded());
        return;
    }
    SetActive(mainScreen, false);
    SetActive(joysticScreen, true);
}

Routine SelectNationMenu::OnStartGameYielded() {
    if (std::exchange(loading, true)) co_return;
    Fade::Out(1);
    co_await Seconds(1);
    Scene::Load(Player::Career().finishedMissions > 0 ? "base" : "Intro");
}

void InitNationOnClick::Describe(TypeBuilder<InitNationOnClick>& type) {
    type.Field("nation", &InitNationOnClick::nation).Method("Click", &InitNationOnClick::Click);
}

void InitNationOnClick::Click() const {
    Player::SetNation(nation);
    Achievements::Init_FromInitNationOnClick();
}

}  // namespace dovrask
