/*
 * Hides an object while a condition fails, by disabling its colliders and renderers and those of
 * its children. The object stays active, so `Update` can still run and show it again. Subclasses
 * supply `Holds`; `UpdateShowCondition` acts on a change of its answer, and `switchedOff`
 * remembers what to enable again.
 */
#include "ui/effects/conditions.h"

#include "engine/core/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/layout/screen_layout.h"

namespace dovrask {
namespace {

constexpr float kCheckInterval = 0.2f;

}  // namespace

void ShowCondition::Describe(TypeBuilder<ShowCondition>& type) {
    type.Field("destroyIfNotShow", &ShowCondition::destroyIfNotShow)
        .Method("UpdateShowCondition", &ShowCondition::UpdateShowCondition);
}

void ShowCondition::WhenEnabled() {
    SwitchBackOn();
    // Matches the parts just switched back on. A stale false would make a failing condition look
    // unchanged and leave them visible.
    currEnabled = true;
    UpdateShowCondition();
}

void ShowCondition::UpdateShowCondition() {
    const bool show = Holds();
    // Stores the new answer and compares the old one, so `SwitchOff` does not list the same parts
    // twice.
    if (std::exchange(currEnabled, show) == show) return;
    if (show) return SwitchBackOn();
    SwitchOff(object());
    if (destroyIfNotShow) object().Destroy();
}

void ShowCondition::SwitchOff(const Object& part) {
    const auto* anchor = part.Get<MUI_setup_Anchor>();
    for (Collider* collider : part.GetAll<Collider>()) switchedOff.emplace_back(collider)->SetEnabled(false);
    for (Renderer* renderer : part.GetAll<Renderer>()) {
        // With `hideOnStart` set, the anchor's object keeps its renderers as they are; its
        // colliders still go off.
        if (!anchor || !anchor->hideOnStart) switchedOff.emplace_back(renderer)->SetEnabled(false);
    }
    for (const Object* child : part.Children()) {
        // Such a child decides for itself, so it is skipped with everything below it.
        if (!child->Get<ShowWhenScriptCondition>()) SwitchOff(*child);
    }
}

void ShowCondition::SwitchBackOn() {
    // The list is emptied first, so a second call does nothing.
    for (Component* part : std::exchange(switchedOff, {})) {
        if (part) part->SetEnabled(true);
    }
}

void ShowWhenScriptCondition::Describe(TypeBuilder<ShowWhenScriptCondition>& type) {
    using Self = ShowWhenScriptCondition;
    type.Extends<ShowCondition>()
        .Field("callbackObject", &Self::callbackObject)
        .Field("callbackFunction", &Self::callbackFunction)
        .Field("callbackParam", &Self::callbackParam)
        .Field("checkDelaySec", &Self::checkDelaySec);
}

void ShowWhenScriptCondition::Validate(Findings& findings) const {
    findings.RequireMethod(callbackObject, callbackFunction, ShowWhenScriptConditionResult{});
}

bool ShowWhenScriptCondition::Holds() const {
    ShowWhenScriptConditionResult result{callbackParam};
    // The callback answers through `result`; without an object, the default `ret` stands.
    if (callbackObject) callbackObject->Offer(callbackFunction, result);
    return result.ret;
}

void ShowWhenScriptCondition::Update() {
    // Limits the callback to about five calls a second.
    if (Time::Now() - lastCheckTime <= kCheckInterval) return;
    lastCheckTime = Time::Now();
    UpdateShowCondition();
}

void ShowLanguageCondition::Describe(TypeBuilder<ShowLanguageCondition>& type) {
    using Self = ShowLanguageCondition;
    type.Extends<ShowCondition>()
        .Field("showForLanguage", &Self::showForLanguage)
        .Field("reverseShowCondition", &Self::reverseShowCondition);
}

bool ShowLanguageCondition::Holds() const {
    const auto isCurrent = [](const std::string& code) { return EqualsIgnoringCase(code, Trl::GetLanguage()); };
    // Reversing flips the match: a list of "de" then hides the object in German. An empty list
    // matches nothing, so it shows only when reversed.
    return std::ranges::any_of(showForLanguage, isCurrent) != reverseShowCondition;
}

void ShowLanguageCondition::WhenEnabled() {
    ShowCondition::WhenEnabled();
    // Checks once more, not continually; a later language change needs another enabling or a call
    // to `UpdateShowCondition`.
    Run(AskAgain());
}

// The click that shows a window may go on to change the language.
Routine ShowLanguageCondition::AskAgain() {
    co_await EndOfFrame();
    UpdateShowCondition();
}

}  // namespace dovrask
