#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/data.h"
#include "engine/scene/argument.h"

namespace dovrask {

class Component;
class Redirection;

/// Defined in "engine/scene/type_builder.h", which the source file with a `Describe` includes.
template <class T>
class TypeBuilder;

/// What the engine knows of a component or a record: the fields that data files set and copies take over, and the
/// methods that messages call. An instance is passed as `void*`; for a component, that of its `Component` base.
struct Type {
    struct Field {
        std::string_view name;
        std::function<void(void* instance, const Data& data)> read;
        std::function<void(void* copy, const void* source)> copy;
        std::function<void(void* copy, const Redirection& redirection)> redirect;  // empty if it holds no references
        std::function<bool(const void* instance)> empty;  // for a single reference: whether it names nothing
        bool needed = false;                              // the code reaches through it unchecked
    };

    struct Method {
        std::string_view name;
        /// False if the argument does not fit. Without a receiver it only tells whether it would.
        std::function<bool(Component* receiver, const Argument& argument)> call;
    };

    /// The registered component types, which data files can name.
    static const std::vector<const Type*>& Registered();
    static const Type* Find(std::string_view name);
    static void Register(const Type& type);

    /// Types that code adds to objects count as used although no data file names them.
    static bool NoteAddedInCode(std::string_view name);
    static bool IsAddedInCode(std::string_view name);

    void ReadFields(void* instance, const Data& values) const;
    void RedirectFields(void* copy, const Redirection& redirection) const;

    std::string_view name;
    const Type* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<Field> fields;
    std::vector<Method> methods;
    int order = 0;
};

/// A class's name, without its namespace.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    name = name.substr(0, name.find_first_of(";]"));
    return name.substr(name.rfind(':') + 1);
}

}  // namespace dovrask
