#pragma once

#include <ranges>
#include <span>
#include <unordered_map>

#include "engine/scene/object.h"

// References between objects as fields: found by path when a file is read, and redirected when a tree is copied.

namespace dovrask {

/// The objects that a path in a data file names: one, or with a `*` any number. None is an error.
std::vector<Object*> ResolvePath(const Data& path);

template <class T>
Ref<T> ReferenceTo(Object& object, const Data& path) {
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else {
        T* component = object.Get<T>();
        if (!component) path.Fail("'" + path.text + "' has no " + std::string(TypeName<T>()));
        return component;
    }
}

template <class T>
void Read(const Data& path, Ref<T>& reference) {
    const std::vector<Object*> found = ResolvePath(path);
    if (!found.empty()) reference = ReferenceTo<T>(*found.front(), path);
}

template <class T>
void Read(const Data& paths, std::vector<Ref<T>>& references) {
    references.clear();
    for (const Data& path : paths.IsList() ? std::span(paths.items) : std::span(&paths, 1)) {
        if (path.IsNothing()) {
            references.emplace_back();
        } else {
            for (Object* object : ResolvePath(path)) references.push_back(ReferenceTo<T>(*object, path));
        }
    }
}

/// Pairs the objects and components of a tree with those of its copy.
class Redirection {
public:
    void Pair(const Referable& original, Referable& copy) { copies.emplace(&original, &copy); }

    /// The copy of something inside the tree; anything else as it is.
    template <class T>
    T* operator()(T* original) const {
        const auto found = copies.find(original);
        return found == copies.end() ? original : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Referable*, Referable*> copies;
};

template <class T>
void Redirect(Ref<T>& reference, const Redirection& redirection) {
    reference = redirection(reference.Get());
}

template <class T>
constexpr bool MayHoldReferences() {
    if constexpr (std::ranges::range<T>) {
        return MayHoldReferences<std::ranges::range_value_t<T>>();
    } else {
        return requires(T & value, const Redirection& redirection) {
            Redirect(value, redirection);
        };
    }
}

template <std::ranges::range List>
void Redirect(List& list, const Redirection& redirection) {
    for (auto& item : list) Redirect(item, redirection);
}

}  // namespace dovrask
