#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/named_enum.h"

namespace dovrask {

class Object;

/// Where in a data file something was written.
struct SourceLine {
    const char* file = "";
    int line = 0;

    /// Logs an error that names the file and the line.
    void Fail(std::string_view problem) const;
};

/// One value of a data file: nothing, a text, a list, or a map that keeps its order. Whatever is wrong with it is
/// logged with its file and line, and reading goes on with defaults.
struct Data {
    enum class eKind { nothing, text, list, map };

    /// Reads a YAML file; `shownAs` names it in errors. Both may run on any thread that holds its log's lines
    /// (`Log::Holding`).
    static Data Load(const std::filesystem::path& file, std::string_view shownAs);
    static Data Parse(std::string_view yaml, std::string_view shownAs);

    bool IsNothing() const { return kind == eKind::nothing; }
    bool IsText() const { return kind == eKind::text; }
    bool IsList() const { return kind == eKind::list; }
    bool IsMap() const { return kind == eKind::map; }

    /// A map's entry, or nothing.
    const Data& operator[](std::string_view name) const;
    const Data* Find(std::string_view name) const;
    /// Adds the entry to a map, or replaces the one with its key.
    void Set(Data entry);

    /// The value as any type that has a `Read`; the fallback when there is none.
    template <class T>
    T As(T fallback = {}) const;

    void Fail(std::string_view problem) const { source.Fail(problem); }
    /// Fails for each entry of a map whose key is not among those given.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    eKind kind = eKind::nothing;
    std::string key;  // for an entry of a map
    std::string text;
    std::vector<Data> items;  // of a list or a map
    SourceLine source;
    Object* origin = nullptr;  // while a scene is being built: where a path written here starts from
};

// A type can be used in data files once it has a `Read` like these. None is ever called with nothing.

void Read(const Data& data, bool& value);
void Read(const Data& data, int& value);
void Read(const Data& data, float& value);
void Read(const Data& data, std::string& value);
/// A list of numbers, of which the last may be left out and keep their values; or one number for all.
void Read(const Data& data, Vec2& value);
void Read(const Data& data, Vec3& value);
void Read(const Data& data, Vec4& value);
/// "#rrggbb", "#rrggbbaa", [r, g, b], [r, g, b, a], or [colour, a].
void Read(const Data& data, Color& value);
/// [[time, value], ...]
void Read(const Data& data, Curve& value);
/// An enumerator's name or number.
void Read(const Data& data, const EnumTable& table, int& value);

template <NamedEnum E>
void Read(const Data& data, E& value) {
    int number = ToInt(value);
    Read(data, TableOf<E>(), number);
    value = static_cast<E>(number);
}

template <class T>
void ReadIfGiven(const Data& data, T& value) {
    if (!data.IsNothing()) Read(data, value);
}

template <class T>
void Read(const Data& data, std::optional<T>& value) {
    Read(data, value.emplace());
}

/// A value that is not a list stands for a list of one.
template <class T>
void Read(const Data& data, std::vector<T>& values) {
    values.clear();
    if (!data.IsList()) return values.push_back(data.As<T>());
    for (const Data& item : data.items) values.push_back(item.As<T>());
}

template <class T, size_t N>
void Read(const Data& data, std::array<T, N>& values) {
    std::vector<T> given;
    Read(data, given);
    if (given.size() != N) return data.Fail("expected a list of " + std::to_string(N));
    std::move(given.begin(), given.end(), values.begin());
}

template <class T>
T Data::As(T fallback) const {
    ReadIfGiven(*this, fallback);
    return fallback;
}

}  // namespace dovrask
