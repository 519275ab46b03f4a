/*
 * Takes the player from the choice of nation into the base or the intro, with stops on the way
 * where they are needed. The main screen gives way to a notice when stored data was set aside, and
 * to the joystick screen when a new pilot could tilt the device. Closing the notice resumes a
 * start that it interrupted. The loading flag, once set, turns away further starts.
 */
#include "menus/select_nation_menu.h"

#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/storage/save_wrapper.h"
#include "input/controller_input.h"
#include "records/achievements.h"
#include "records/player.h"
#include "ui/fade.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {

void SelectNationMenu::Describe(TypeBuilder<SelectNationMenu>& type) {
    using Self = SelectNationMenu;
    type.Field("mainScreen", &Self::mainScreen)
        .Field("nationButtons", &Self::nationButtons)
        .Field("buttonsPos1Row", &Self::buttonsPos1Row)
        .Field("joysticScreen", &Self::joysticScreen)
        .Field("damagedWindow", &Self::damagedWindow)
        .Field("damagedText", &Self::damagedText)
        .Method("OnStartGame", &Self::OnStartGame)
        .Method("OnDamagedSeen", &Self::OnDamagedSeen)
        .Method("OnStartGameYielded", &Self::OnStartGameYielded);
}

void SelectNationMenu::WhenCreated() {
    const int last = Preferences::GetInt("LastBaseNation", -1);
    auto* window = mainScreen ? mainScreen->Get<ControllerSelectionWindow>() : nullptr;
    // -1 means that no nation was stored; the upper bound also rejects a number with no button.
    // The stored number is used as an index, so the order of nationButtons matters.
    if (window && last >= 0 && last < std::ssize(nationButtons)) window->defaultFirstSelected = nationButtons[last];
}

void SelectNationMenu::WhenStarted() {
    // The slots only mark places for a single row. They are measured and copied from before they
    // are switched off below, and the buttons stay where they were if any slot would leave the
    // view.
    if (Platform::desktopLike() && buttonsPos1Row.size() == nationButtons.size() && RowFitsScreen()) {
        for (size_t i = 0; i < nationButtons.size(); ++i)
            SetWorldXY(nationButtons[i]->transform(), buttonsPos1Row[i]->transform().Position());
    }
    SetActive(buttonsPos1Row, false);
    // The store's files are read once, at start-up, and so told of once.
    std::vector<std::string> keys = SaveWrapper::TakeSetAside();
    if (!std::exchange(toldOfDamagedFiles, true)) {
        for (const auto& file : Preferences::SetAsideFiles()) keys.push_back(file.filename().string());
    }
    TellOfSetAside(keys);
}

bool SelectNationMenu::TellOfSetAside(const std::vector<std::string>& keys) {
    if (keys.empty() || !damagedWindow) return false;
    // File names are told from career keys by this marker; one file among the keys is enough to
    // choose the text about files.
    const bool files = std::ranges::any_of(keys, [](const std::string& key) { return Contains(key, ".damaged-"); });
    SetText(damagedText, Trl::GetFormat(files ? "tDamagedStoreInfo" : "tDamagedCareerInfo",
                                        fmt::format("{}", fmt::join(keys, ", ")), Preferences::Folder().string()));
    SetActive(mainScreen, false);
    SetActive(damagedWindow, true);
    return true;
}

void SelectNationMenu::OnDamagedSeen() {
    SetActive(damagedWindow, false);
    SetActive(mainScreen, true);
    // The flag is cleared before the call because OnStartGame may find more to tell of and set it
    // again. The main screen is shown first, since OnStartGame may hide it for the joystick
    // screen.
    if (std::exchange(startAfterDamaged, false)) OnStartGame();
}

bool SelectNationMenu::RowFitsScreen() const {
    const Rect view = MUI_Input::View();
    return std::ranges::all_of(buttonsPos1Row, [&](const Renderer* slot) {
        return slot->WorldBounds().min.x >= view.min.x && slot->WorldBounds().max.x <= view.max.x;
    });
}

void SelectNationMenu::OnStartGame() {
    if (loading) return;
    // Asked again here because a career may have been set aside since WhenStarted.
    if (TellOfSetAside(SaveWrapper::TakeSetAside())) {
        startAfterDamaged = true;
        return;
    }
    const bool canTilt =
        Platform::haveAccelerometer() && !Platform::console() && !ControllerInput::HaveUIInputFromJoystick();
    // Any finished mission skips the question about steering, as does a console, a missing
    // accelerometer or a joystick in use.
    if (Player::Career().finishedMissions > 0 || !canTilt) {
        Run(OnStartGameYielded());
        return;
    }
    SetActive(mainScreen, false);
    SetActive(joysticScreen, true);
}

Routine SelectNationMenu::OnStartGameYielded() {
    // Registered as a method of its own, this can start without OnStartGame, so it guards against
    // a second run itself.
    if (std::exchange(loading, true)) co_return;
    Fade::Out(1);
    // The wait matches the length of the fade, so the scene changes once the fade has had its
    // time.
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
