#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "engine/scene/ref.h"

namespace dovrask {

class Object;

/// What a message carries. It lives only for the call: a record is lent to the receiver, who may fill it in.
class Argument {
public:
    Argument() = default;

    template <class T>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the constraint leaves copies and moves alone.
    Argument(T&& given) requires(!std::is_same_v<std::decay_t<T>, Argument>) {
        using Plain = std::decay_t<T>;
        if constexpr (std::is_enum_v<Plain>) {
            value = static_cast<int>(given);
        } else if constexpr (std::is_arithmetic_v<Plain>) {
            value = given;
        } else if constexpr (std::is_convertible_v<T, Object*>) {
            value = static_cast<Object*>(given);
        } else if constexpr (std::is_same_v<Plain, Object>) {
            value = &given;
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            value = std::string_view(given);
        } else {
            value = Record{&typeid(Plain), const_cast<Plain*>(&given)};
        }
    }

    /// Calls `receive` with the value as a parameter of type P. False if it is not one.
    template <class P, class Receiver>
    bool PassAs(Receiver receive) const {
        using Plain = std::decay_t<P>;
        if constexpr (std::is_enum_v<Plain>) {
            return Pass<int, Plain>(receive);
        } else if constexpr (std::is_same_v<Plain, float>) {
            return Pass<float, float>(receive) || Pass<int, float>(receive);
        } else if constexpr (std::is_arithmetic_v<Plain>) {
            return Pass<Plain, Plain>(receive);
        } else if constexpr (std::is_same_v<Plain, Object*> || std::is_same_v<Plain, Ref<Object>>) {
            return Pass<Object*, Plain>(receive);
        } else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
            return Pass<std::string_view, Plain>(receive);
        } else {
            const Record* record = std::get_if<Record>(&value);
            if (!record || *record->type != typeid(Plain)) return false;
            receive(*static_cast<Plain*>(record->address));
            return true;
        }
    }

private:
    struct Record {
        const std::type_info* type;
        void* address;
    };

    template <class Held, class Wanted, class Receiver>
    bool Pass(Receiver& receive) const {
        const Held* held = std::get_if<Held>(&value);
        if (held) receive(static_cast<Wanted>(*held));
        return held;
    }

    std::variant<std::monostate, bool, int, float, std::string_view, Object*, Record> value;
};

}  // namespace dovrask
