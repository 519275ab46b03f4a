/*
 * Turns a path written in data into the objects it names. A path with the template prefix is
 * looked up among the templates; any other is resolved from the object in its origin, and several
 * objects may match.
 */
#include "engine/scene/references.h"

#include "engine/core/strings.h"
#include "engine/scene/scene.h"

namespace dovrask {
namespace {

using Objects = std::vector<Object*>;
using Steps = std::span<const std::string_view>;

constexpr std::string_view kTemplatePrefix = "res:";

bool Matches(const Object& object, std::string_view pattern) {
    if (!pattern.ends_with('*')) return object.Name() == pattern;
    return object.Name().starts_with(pattern.substr(0, pattern.size() - 1));
}

void Follow(Object* from, Steps steps, Objects& found) {
    // Stepping up from a root gives null, which ends that branch without a match.
    if (!from) return;
    if (steps.empty()) return found.push_back(from);
    if (steps[0] == "." || steps[0] == "..")
        return Follow(steps[0] == "." ? from : from->Parent(), steps.subspan(1), found);
    for (Object* child : from->Children()) {
        if (Matches(*child, steps[0])) Follow(child, steps.subspan(1), found);
    }
}

// Level by level, so that the shallowest match wins.
Objects FindBelow(Object& top, const Object* searched, Steps steps) {
    Objects found, queue{&top};
    for (size_t i = 0; i < queue.size() && found.empty(); ++i) {
        Follow(queue[i], steps, found);
        // The queue grows while it is walked. The branch already searched from a lower scope is
        // left out.
        std::ranges::remove_copy(queue[i]->Children(), std::back_inserter(queue), searched);
    }
    return found;
}

Objects Resolve(Object& origin, std::string_view path) {
    const std::vector<std::string_view> steps = Split(path, '/');
    Objects found;
    // A leading slash makes the first step empty; the path then starts below the topmost ancestor
    // of the origin.
    if (steps[0].empty()) {
        Object* top = &origin;
        while (top->Parent()) top = top->Parent();
        Follow(top, Steps(steps).subspan(1), found);
    } else if (steps[0] == "." || steps[0] == "..") {
        Follow(&origin, steps, found);
    } else {
        // The search widens one ancestor at a time, so matches near the origin win over distant
        // ones.
        for (Object *scope = &origin, *inner = nullptr; scope && found.empty();
             inner = scope, scope = scope->Parent()) {
            found = FindBelow(*scope, inner, steps);
            // The scope itself may be the first step. From "Title" in "Panel", the path
            // "Panel/Icon" finds nothing below either, then matches "Panel" here and goes on to
            // its child "Icon".
            if (found.empty() && Matches(*scope, steps[0])) Follow(scope, Steps(steps).subspan(1), found);
        }
    }
    return found;
}

}  // namespace

std::vector<Object*> ResolvePath(const Data& path) {
    if (path.text.starts_with(kTemplatePrefix)) {
        if (Object* found = Templates::Find(path.text.substr(kTemplatePrefix.size()))) return {found};
    } else if (path.origin && !path.text.empty()) {
        Objects found = Resolve(*path.origin, path.text);
        // The nameless object that holds a scene's roots while it is being built is nobody's to keep.
        std::erase_if(found, [](const Object* object) { return object->Name().empty(); });
        if (!found.empty()) return found;
    }
    // Both an unknown template and a path without an origin end up here, and the caller gets an
    // empty list.
    path.Fail(fmt::format("no object at '{}'", path.text));
    return {};
}

}  // namespace dovrask
