#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// What a component's `Validate` reports to. Each fault is logged with the file and line of the component's object.
class Findings {
public:
    using TextKeyTest = std::function<bool(std::string_view key)>;

    Findings(const Component& subject, const TextKeyTest& isTextKey) : subject(subject), isTextKey(isTextKey) {}

    void Require(bool holds, std::string_view problem) const {
        if (holds) return;
        const Object& object = subject.object();
        object.Source().Fail(fmt::format("{} on {}: {}", subject.type().name, object.Path(), problem));
    }

    /// The target, if there is one, must answer this message.
    void RequireMethod(const Object* target, std::string_view method, const Argument& argument = {}) const {
        if (!target || target->Answers(method, argument)) return;
        Require(false, fmt::format("{} has no method '{}' for this argument", target->Path(), method));
    }

    void RequireTextKey(std::string_view key) const {
        Require(isTextKey(key), fmt::format("unknown text key '{}'", key));
    }

private:
    const Component& subject;
    const TextKeyTest& isTextKey;
};

}  // namespace dovrask
