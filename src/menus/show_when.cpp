/*
 * Hides or destroys objects according to the career, the edition, the options or the tokens held.
 * Some components decide once, as they are created or started, and do not follow later changes.
 * Those that work in WhenEnabled switch the renderer instead of the object, so they can decide
 * afresh at the next showing.
 */
#include "menus/show_when.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

// It waits a frame because the window round it may still be handing tokens out.
Routine ShowIfNoTokens(Ref<Renderer> renderer, eToken after, eToken before) {
    if (!renderer) co_return;
    renderer->SetEnabled(false);
    co_await NextFrame();
    // Both ends are excluded, so the markers themselves are never asked about: with markers at 0
    // and 4, kinds 1 to 3 are checked. One token found leaves the renderer off.
    for (int kind = ToInt(after) + 1; kind < ToInt(before); ++kind) {
        if (Premium::HasToken(static_cast<eToken>(kind))) co_return;
    }
    // Checked again because the renderer may have gone during the frame's wait.
    if (renderer) renderer->SetEnabled(true);
}

}  // namespace

void ShowWhenMode::Describe(TypeBuilder<ShowWhenMode>& type) {
    type.Field("destroyIfNotShow", &ShowWhenMode::destroyIfNotShow);
}

// An object that is wanted is left as it is, not switched on. An unwanted one is switched off even
// after Destroy, so the object must still be usable at that point.
void ShowWhenMode::KeepIf(bool wanted) {
    if (wanted) return;
    if (destroyIfNotShow) object().Destroy();
    object().SetActive(false);
}

// The base alone registers destroyIfNotShow, so each derived type names it here.
void ShowWhenAdvancedMode::Describe(TypeBuilder<ShowWhenAdvancedMode>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenAdvancedMode::WhenCreated() {
    // The mode must be set before the object is created, as it is read only here.
    KeepIf(Player::advancedMode);
}

void ShowWhenBasicMode::Describe(TypeBuilder<ShowWhenBasicMode>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenBasicMode::WhenCreated() {
    KeepIf(Player::basicMode);
}

void ShowWhenFreeGame::Describe(TypeBuilder<ShowWhenFreeGame>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenFreeGame::WhenCreated() {
    KeepIf(!Platform::paidGame());
}

void ShowWhenPaidGame::Describe(TypeBuilder<ShowWhenPaidGame>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenPaidGame::WhenCreated() {
    KeepIf(Platform::paidGame());
}

void ShowWhenUsingInApps::Describe(TypeBuilder<ShowWhenUsingInApps>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenUsingInApps::WhenCreated() {
    KeepIf(Platform::useIAP());
}

void ShowWhenNotUsingInApps::Describe(TypeBuilder<ShowWhenNotUsingInApps>& type) {
    type.Extends<ShowWhenMode>();
}

void ShowWhenNotUsingInApps::WhenCreated() {
    KeepIf(!Platform::useIAP());
}

void ShowWhenNation::Describe(TypeBuilder<ShowWhenNation>& type) {
    type.Field("nations", &ShowWhenNation::nations);
}

// An empty list hides the object for every nation. Children keep their own renderers and
// colliders, and either part may be absent.
void ShowWhenNation::WhenEnabled() {
    const bool shown = std::ranges::count(nations, Player::nation) > 0;
    if (auto* renderer = object().Get<Renderer>()) renderer->SetEnabled(shown);
    if (auto* collider = object().Get<Collider>()) collider->SetEnabled(shown);
}

void DeleteIfNotNation::Describe(TypeBuilder<DeleteIfNotNation>& type) {
    type.Field("nation", &DeleteIfNotNation::nation);
}

void DeleteIfNotNation::WhenCreated() {
    if (Player::nation != nation) object().Destroy();
    Remove();
}

void DeleteIfNotNations::Describe(TypeBuilder<DeleteIfNotNations>& type) {
    type.Field("nations", &DeleteIfNotNations::nations);
}

void DeleteIfNotNations::WhenStarted() {
    // An empty list destroys the object whatever the nation.
    if (std::ranges::count(nations, Player::nation) == 0) object().Destroy();
    Remove();
}

void DeleteWhenCheck::Describe(TypeBuilder<DeleteWhenCheck>& type) {
    type.Field("check", &DeleteWhenCheck::check).Field("notChecked", &DeleteWhenCheck::notChecked);
}

void DeleteWhenCheck::WhenStarted() {
    // With notChecked set, an option that is on compares equal and the object stays; one that is
    // off destroys it.
    if (MUI_data::Get(check) != notChecked) object().Destroy();
}

void ShowIfNoBaseTokens::WhenEnabled() {
    Run(ShowIfNoTokens(object().Get<Renderer>(), eToken::none, eToken::_missionTokens));
}

void ShowIfNoMissionTokens::WhenEnabled() {
    Run(ShowIfNoTokens(object().Get<Renderer>(), eToken::_missionTokens, eToken::num));
}

void ShowIfPremiunMission::WhenStarted() {
    // Premium mode keeps the object even when no premium mission is available.
    if (!Premium::IsPremiumMissionAvailable() && !Premium::IsPremiumMode()) object().Destroy();
}

}  // namespace dovrask
