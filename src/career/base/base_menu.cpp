/*
 * Runs the home base's screen. On creation it leaves the mission state, copies in the nation's
 * airfield and aims the camera; after that, buttons switch tabs, windows and the two views through
 * the method names registered in Describe. The static hangarView decides which colours are in
 * force and whether closing the windows also leaves the hangar. Windows report their opening and
 * closing through BaseWindow, and Update drops the selected tab once that count is zero and no box
 * is open. A gamepad steps through the tabs by sending them a click.
 */
#include "career/base/base_menu.h"

#include "career/base/base_camera.h"
#include "career/base/base_structures.h"
#include "career/base/message_box.h"
#include "career/shop/iap_manager.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "input/controller_input.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/player.h"
#include "records/premium.h"
#include "ui/effects/conditions.h"
#include "ui/fade.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "world/sky/color_setup.h"

namespace dovrask {
namespace {

// The two distances lie on either side of BaseCamera's default switchZoom of 17. The hangar's is
// also the nearest that its hangarLimits start with.
constexpr float kOverviewDistance = 150;
constexpr float kHangarDistance = 10;
constexpr int kLocationBuildFrames = 4;
constexpr Color kNoHue{1, 1, 1, 0};

}  // namespace

void BaseMenu::PreferredTab::Describe(TypeBuilder<PreferredTab>& type) {
    type.Field("steps", &PreferredTab::steps).Field("button", &PreferredTab::button).Needed();
}

// SelectTab, OnDeleteSave and the conditions are private and not called in this class, so the
// names given here are the way to them. "SaveGameNow" goes straight to Player::Save.
void BaseMenu::Describe(TypeBuilder<BaseMenu>& type) {
    type.Field("basePos", &BaseMenu::basePos)
        .Field("menuBase", &BaseMenu::menuBase)
        .Field("outside", &BaseMenu::outside)
        .Field("missionGenerator", &BaseMenu::missionGenerator)
        .Needed()
        .Field("windows", &BaseMenu::windows)
        .Field("hideUtilsButtons", &BaseMenu::hideUtilsButtons)
        .Field("tabs", &BaseMenu::tabs)
        .Field("tabMarker", &BaseMenu::tabMarker)
        .Field("preferredButtonsInTutorial", &BaseMenu::preferredButtonsInTutorial)
        .Field("hangarCloseButton", &BaseMenu::hangarCloseButton)
        .Field("planesCloseButton", &BaseMenu::planesCloseButton)
        .Field("menuButtonPlanes", &BaseMenu::menuButtonPlanes)
        .Field("menuButtonHangar", &BaseMenu::menuButtonHangar)
        .Field("menuButtonBriefing", &BaseMenu::menuButtonBriefing)
        .Field("buttonPremiumStorePromo", &BaseMenu::buttonPremiumStorePromo)
        .Method("Overview", &BaseMenu::Overview)
        .Method("Hangar", &BaseMenu::Hangar)
        .Method("CloseWindows", &BaseMenu::CloseWindows)
        .Method("SelectTab", &BaseMenu::SelectTab)
        .Method("SaveGameNow", &Player::Save)
        .Method("OnDeleteSave", &BaseMenu::OnDeleteSave)
        .Method("OnPurchasedColorEditorInApp", &BaseMenu::OnPurchasedColorEditorInApp)
        .Method("Condition_IsTutorialFinished", &BaseMenu::Condition_IsTutorialFinished)
        .Method("Condition_CanShowButtonEditorUnlocked", &BaseMenu::Condition_CanShowButtonEditorUnlocked)
        .Method("Condition_IsInappsForGold", &BaseMenu::Condition_IsInappsForGold)
        .Method("Condition_IsInappsForMoney", &BaseMenu::Condition_IsInappsForMoney);
}

void BaseMenu::WhenCreated() {
    instance = this;
    Mission::on = false;
    Time::SetScale(1);
    // A nation of eNation::num counts as no choice and becomes en. Otherwise the nation is set to
    // itself, so that SetNation still runs for a player who is not initialized.
    if (!Player::IsInitialized()) Player::SetNation(Player::nation == eNation::num ? eNation::en : Player::nation);
    if (!Player::communityMode) Preferences::SetInt("LastBaseNation", ToInt(Player::nation));

    // A step may suggest one tab only, and the first entry that lists it keeps it. With {A, B} and
    // then {B, C}, the second entry is left with {C}. An entry that loses all its steps stays in
    // the list but matches nothing in FirstTab.
    std::vector<eTutorial> listed;
    for (PreferredTab& preferred : preferredButtonsInTutorial) {
        std::erase_if(preferred.steps, [&](eTutorial step) {
            if (std::ranges::find(listed, step) == listed.end()) {
                listed.push_back(step);
                return false;
            }
            Log::Error("The tutorial step {} already has a tab to suggest", ToInt(step));
            return true;
        });
    }

    // Must be known before Overview, which takes both the colour set and the town's hue from it.
    // Without a template location stays null, and Settle allows for that.
    areaType = ToInt(missionGenerator->GetBaseAreaType());
    if (const Object* airfield = BaseLocation::GetBaseLocationPrefab()) location = airfield->Copy();
    Overview();
}

Routine BaseMenu::Settle() {
    co_await Frames(kLocationBuildFrames);
    if (location) location->SetParent(outside);
    // Whoever is here has the first flight behind them, even if they skipped it.
    Player::Career().finishedMissions = std::max(Player::Career().finishedMissions, 1);
    // premiumStoreOpened is static, so the button stays hidden when the player comes back to the
    // base later in the same run.
    SetActive(buttonPremiumStorePromo, !premiumStoreOpened && IAPManager::GetActivePromotion());
}

void BaseMenu::OnOpenedPremiumStore() {
    if (!buttonPremiumStorePromo) return;
    premiumStoreOpened = true;
    buttonPremiumStorePromo->SetActive(false);
}

void BaseMenu::Update() {
    // An open box keeps the selection alive, since a tab that refuses may show a box and no
    // window.
    if (!IsOpenedAnyBaseWindow() && !MessageBox::IsOpen()) selectedTab = nullptr;
    const bool gamepad = ControllerInput::HaveUIInputFromJoystick();
    SetActive(tabMarker, selectedTab);
    tabMarker->OwnMaterial().SetColor("_Color", gamepad ? kGamepadSelection : kWhite);

    if (!gamepad || !TabsAreInReach()) return;
    if (ControllerInput::GetUIActionPrev()) StepTab(-1);
    if (ControllerInput::GetUIActionNext()) StepTab(1);
}

/// They are not while a box, an offer or the settings cover them.
bool BaseMenu::TabsAreInReach() const {
    const ControllerSelectionWindow* focus = ControllerSelectionWindow::GetFocusWindow();
    const auto hasFocus = [focus](const Object* window) { return focus->object().IsInside(*window); };
    // The test of focus has to come first, as hasFocus dereferences it.
    return focus && (hasFocus(menuBase) || std::ranges::any_of(windows, hasFocus));
}

// May be called while there is no menu: the hangar's set needs none, and outside the hangar
// nothing changes without an instance to give the area type.
void BaseMenu::RestoreColorSet() {
    if (hangarView) {
        ColorSetup::Set(0);
    } else if (instance) {
        ColorSetup::Set(MissionGenerator::GetColorSetup(instance->areaType));
    }
}

void BaseMenu::Overview() {
    // Set before RestoreColorSet, which chooses by it; the same order holds in Hangar.
    hangarView = false;
    RestoreColorSet();
    ShaderGlobals().SetColor("_HueColor", MissionGenerator::GetTownHue(eCondition{areaType}));
    BaseCamera::LookAtPlane(basePos[0]->transform(), kOverviewDistance);
}

void BaseMenu::Hangar() {
    hangarView = true;
    RestoreColorSet();
    ShaderGlobals().SetColor("_HueColor", kNoHue);
    BaseCamera::LookAtPlane(basePos[1]->transform(), kHangarDistance);
    BaseCamera::UpdateViewParams();
}

// Switching a window off runs its BaseWindow::WhenDisabled, which lowers the count and frees the
// camera. The camera is sent back only from the hangar; in the overview it stays where the player
// left it.
void BaseMenu::CloseWindows() {
    SetActive(windows, false);
    if (hangarView) Overview();
}

// Opens no window itself. One, or a box, has to be open by the next Update, or the selection is
// cleared again. Any selection also uses up the suggested tab.
void BaseMenu::SelectTab(Object* button) {
    SetActive(windows, false);
    selectedTab = button;
    suggestedTab = nullptr;
    // The marker slides along x only and keeps its own height and depth.
    const Vec3 place = tabMarker->transform().Position();
    tabMarker->transform().SetPosition({button->transform().Position().x, place.y, place.z});
}

// A suggestion goes before the tutorial's tab. Null leaves the choice to the order of the tabs.
Object* BaseMenu::FirstTab() const {
    if (suggestedTab) return suggestedTab;
    for (const PreferredTab& preferred : preferredButtonsInTutorial) {
        if (std::ranges::any_of(preferred.steps, Tutorial::IsAt)) return preferred.button;
    }
    return nullptr;
}

void BaseMenu::StepTab(int direction) {
    lastButtonSelectionDirection = direction;
    std::vector<Object*> shown;
    std::ranges::copy_if(tabs, std::back_inserter(shown), [](const Object* tab) { return tab && tab->IsActive(); });
    if (direction < 0) std::ranges::reverse(shown);

    // With A, B and C shown and C selected, a step forward finds nothing after C and wraps to A.
    // Backwards the list is C, B, A, so a step from A wraps to C. With no selection and no first
    // tab, find gives the end and the step takes the front: A forwards, C backwards.
    Object* next = selectedTab ? nullptr : FirstTab();
    if (!next) {
        const auto current = std::ranges::find(shown, selectedTab.Get());
        next = shown.end() - current > 1 ? current[1] : shown.front();
    }
    next->Send("Click");
}

void BaseMenu::OnMenuTabForceClosed() {
    if (ControllerInput::HaveUIInputFromJoystick()) Run(StepPastRefusedTab());
}

// Remembers the tab before waiting, because Update clears selectedTab once the box has closed.
// Without putting it back, StepTab would begin again from the first tab instead of going on past
// the refused one. The frame's wait lets a box that explains the refusal open before its closing
// is awaited.
Routine BaseMenu::StepPastRefusedTab() {
    const Ref<Object> refused = selectedTab;
    co_await NextFrame();
    co_await MessageBox::Closed();
    selectedTab = refused;
    StepTab(lastButtonSelectionDirection);
}

Routine BaseMenu::OnDeleteSave() {
    const bool purchases = Platform::useIAP() && !Platform::inappsForGold;
    const char* first =
        purchases ? "tDeleteCurrentNationSaveWarningInfo1" : "tDeleteCurrentNationSaveWarningInfo1_noIAP";
    MessageBox::ShowYesNo(Trl::Get(first));
    co_await MessageBox::Closed();
    // The answer is shared by all boxes, so it is read before the next one is shown. Both
    // questions need a yes.
    if (!MessageBox::yes) co_return;

    co_await Seconds(1);
    MessageBox::ShowYesNo(Trl::Get("tDeleteCurrentNationSaveWarningInfo2"));
    co_await MessageBox::Closed();
    if (!MessageBox::yes) co_return;

    // The wait matches the length of the fade, so the save is deleted and the scene changed once
    // the screen is covered.
    Fade::Out(1);
    co_await Seconds(1);
    Player::DeleteSave();
    Scene::Load("menu");
}

Routine BaseMenu::OnPurchasedColorEditorInApp() {
    // After the store's word on the purchase.
    co_await Until([] { return !IAPManager::IsShowingInfoWindow(); });
    MessageBox::Show(Trl::Get("t_ColorEditorUnlockedMSG"));
}

// The conditions are called by name and answer through result.ret instead of a return value.
void BaseMenu::Condition_IsTutorialFinished(ShowWhenScriptConditionResult& result) const {
    result.ret = Tutorial::IsFinished();
}

void BaseMenu::Condition_CanShowButtonEditorUnlocked(ShowWhenScriptConditionResult& result) const {
    result.ret = Premium::GetColorEditorLevel() > 0;
}

void BaseMenu::Condition_IsInappsForGold(ShowWhenScriptConditionResult& result) const {
    result.ret = Platform::inappsForGold;
}

void BaseMenu::Condition_IsInappsForMoney(ShowWhenScriptConditionResult& result) const {
    result.ret = !Platform::inappsForGold;
}

void BaseWindow::Describe(TypeBuilder<BaseWindow>& type) {
    type.Field("lockCamera", &BaseWindow::lockCamera);
}

// Called with 1 and -1 in pairs, so lockCamera must not change while the window is open, or the
// camera's lock would not balance. With two windows open, closing one leaves a count of 1 and the
// side buttons stay hidden. The floor of zero covers a window that opened before the menu existed
// and closes after.
void BaseWindow::Count(int change) const {
    if (lockCamera) change > 0 ? BaseCamera::IncreaseCameraLock() : BaseCamera::DecreaseCameraLock();
    if (BaseMenu* menu = BaseMenu::instance) {
        menu->openedBaseWindowsCounter = std::max(menu->openedBaseWindowsCounter + change, 0);
        SetActive(menu->hideUtilsButtons, menu->openedBaseWindowsCounter == 0);
    }
}

}  // namespace dovrask
