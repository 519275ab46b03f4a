/*
 * Keeps a single table of registered component types, by name and in order of registration, and
 * applies a type's field bindings to an instance. Register fills the table that Find and
 * Registered answer from. ReadFields and RedirectFields use only the type they are called on, so
 * they work for records that were never registered.
 */
#include "engine/scene/type.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {
namespace {

struct Registry {
    std::vector<const Type*> inOrder;
    StringMap<const Type*> byName;
    // Holds views alone, so the characters of a noted name must outlive the registry.
    std::set<std::string_view> addedInCode;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::vector<const Type*>& Type::Registered() {
    return TheRegistry().inOrder;
}

const Type* Type::Find(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : found->second;
}

void Type::Register(const Type& type) {
    // The first type of a name wins; a later one enters neither container, so list and map stay in
    // step.
    if (TheRegistry().byName.emplace(type.name, &type).second) TheRegistry().inOrder.push_back(&type);
}

bool Type::NoteAddedInCode(std::string_view name) {
    return TheRegistry().addedInCode.insert(name).second;
}
bool Type::IsAddedInCode(std::string_view name) {
    return TheRegistry().addedInCode.contains(name);
}

void Type::ReadFields(void* instance, const Data& values) const {
    if (!values.IsMap()) return values.Fail(fmt::format("expected the fields of {}", name));
    for (const Data& value : values.items) {
        const auto field = std::ranges::find(fields, value.key, &Field::name);
        if (field == fields.end()) {
            value.Fail(fmt::format("{} has no field '{}'", name, value.key));
        } else if (!value.IsNothing()) {
            // Reached only with a known name and a value; a field given as nothing keeps what it
            // had.
            field->read(instance, value);
        }
    }
}

void Type::RedirectFields(void* copy, const Redirection& redirection) const {
    for (const Field& field : fields) {
        if (field.redirect) field.redirect(copy, redirection);
    }
}

}  // namespace dovrask
