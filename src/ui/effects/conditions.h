#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// What a `Condition_` method is asked with, and answers in.
struct ShowWhenScriptConditionResult {
    std::string param;
    bool ret = false;
};

/// The base of the conditions that hide an object by switching off its renderers and colliders, so that it goes on
/// running and can come back.
class ShowCondition : public Component {
public:
    static void Describe(TypeBuilder<ShowCondition>& type);

    /// Asks now, and acts if the answer has changed.
    void UpdateShowCondition();
    bool IsShown() const { return currEnabled; }

protected:
    virtual bool Holds() const = 0;
    void WhenEnabled() override;

private:
    void SwitchOff(const Object& part);
    void SwitchBackOn();

    bool destroyIfNotShow = false;
    bool currEnabled = true;
    std::vector<Ref<Component>> switchedOff;
};

/// Shows its object while a method of another one says so. It asks five times a second of game time.
class ShowWhenScriptCondition final : public ShowCondition {
public:
    static void Describe(TypeBuilder<ShowWhenScriptCondition>& type);
    void Validate(Findings& findings) const override;

private:
    bool Holds() const override;
    void WhenStarted() override { lastCheckTime = Time::Now() + checkDelaySec; }
    void Update() override;

    Ref<Object> callbackObject;
    std::string callbackFunction;
    std::string callbackParam;
    float checkDelaySec = 0;
    float lastCheckTime = 0;
};

/// Shows its object only in some languages, or in all others.
class ShowLanguageCondition final : public ShowCondition {
public:
    static void Describe(TypeBuilder<ShowLanguageCondition>& type);

private:
    bool Holds() const override;
    void WhenEnabled() override;
    Routine AskAgain();

    std::vector<std::string> showForLanguage;
    bool reverseShowCondition = false;
};

}  // namespace dovrask
