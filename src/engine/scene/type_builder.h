#pragma once

#include "engine/scene/object.h"
#include "engine/scene/references.h"

namespace dovrask {

template <class T>
constexpr bool kIsReference = false;
template <class T>
constexpr bool kIsReference<Ref<T>> = true;

template <class T>
concept Described = requires(TypeBuilder<T>& type) {
    T::Describe(type);
};

template <class T>
const Type& TypeOf();

/// Binds a type's fields and methods to their names, in its `static void Describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : type(type) {}

    /// Takes over the fields, methods and order of a base component.
    template <class Base>
    TypeBuilder& Extends() {
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
        type.base = &TypeOf<Base>();
        type.fields = type.base->fields;
        type.methods = type.base->methods;
        type.order = type.base->order;
        return *this;
    }

    /// A member that data files can set and that copies take over. All others start from their defaults in a copy.
    template <class Value, class Owner>
    TypeBuilder& Field(std::string_view name, Value Owner::*member) {
        Type::Field& field = type.fields.emplace_back();
        field.name = name;
        field.read = [member](void* instance, const Data& data) { Read(data, Self(instance).*member); };
        field.copy = [member](void* copy, const void* source) { Self(copy).*member = Self(source).*member; };
        if constexpr (MayHoldReferences<Value>()) {
            field.redirect = [member](void* copy, const Redirection& to) { Redirect(Self(copy).*member, to); };
        }
        if constexpr (kIsReference<Value>) {
            field.empty = [member](const void* instance) { return !(Self(instance).*member); };
        }
        return *this;
    }

    /// The reference just bound must name something wherever the type is used, since the code reaches through it
    /// unchecked: content-check names each place where it is empty.
    TypeBuilder& Needed() {
        Type::Field& field = type.fields.back();
        if (!field.empty) Log::Error("{}: only a single reference can be needed, not {}", type.name, field.name);
        field.needed = true;
        return *this;
    }

    /// A member or static function of at most one parameter that messages can call. A routine is set running.
    template <class Result, class Owner, class... Parameter>
    TypeBuilder& Method(std::string_view name, Result (Owner::*method)(Parameter...)) {
        return Bind<Result, Parameter...>(name, method);
    }

    template <class Result, class Owner, class... Parameter>
    TypeBuilder& Method(std::string_view name, Result (Owner::*method)(Parameter...) const) {
        return Bind<Result, Parameter...>(name, method);
    }

    template <class Result, class... Parameter>
    TypeBuilder& Method(std::string_view name, Result (*function)(Parameter...)) {
        return Bind<Result, Parameter...>(name, [function](T&, Parameter... value) { return function(value...); });
    }

    /// Lower orders come first in each pass; equal ones go by creation. The default is 0.
    TypeBuilder& Order(int order) {
        type.order = order;
        return *this;
    }

private:
    static T& Self(const void* instance) {
        using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
        return static_cast<T&>(*static_cast<Base*>(const_cast<void*>(instance)));
    }

    template <class Result, class... Parameter, class Function>
    TypeBuilder& Bind(std::string_view name, Function function) {
        static_assert(sizeof...(Parameter) <= 1, "a message carries at most one argument");
        auto call = [function](Component* receiver, [[maybe_unused]] const Argument& argument) {
            const auto invoke = [&](auto&&... value) {
                if (!receiver) return;
                if constexpr (std::is_same_v<Result, Routine>) {
                    receiver->Run(std::invoke(function, Self(receiver), value...));
                } else {
                    std::invoke(function, Self(receiver), value...);
                }
            };
            if constexpr (sizeof...(Parameter) == 0) {
                invoke();
                return true;
            } else {
                return argument.PassAs<Parameter...>(invoke);
            }
        };
        std::erase_if(type.methods, [name](const Type::Method& inherited) { return inherited.name == name; });
        type.methods.push_back({name, call});
        return *this;
    }

    Type& type;
};

template <class T>
const Type& TypeOf() {
    static const Type& described = *[] {
        auto* type = new Type{.name = TypeName<T>()};
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
            type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (Described<T>) {
            TypeBuilder<T> builder(*type);
            T::Describe(builder);
        } else {
            static_assert(
                !requires { &T::Describe; }, "needs a Describe of its own, which Extends its base");
        }
        return type;
    }();
    return described;
}

/// Makes component types known to data files and to `Object::Add`.
template <class... T>
void RegisterTypes() {
    (Type::Register(TypeOf<T>()), ...);
}

/// A record with a `Describe` is written as a map of its fields.
template <Described T>
void Read(const Data& data, T& record) {
    TypeOf<T>().ReadFields(&record, data);
}

template <Described T>
void Redirect(T& record, const Redirection& redirection) {
    TypeOf<T>().RedirectFields(&record, redirection);
}

}  // namespace dovrask
