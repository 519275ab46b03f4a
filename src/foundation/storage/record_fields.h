#pragma once

#include <limits>

#include <fmt/format.h>

#include "engine/core/named_enum.h"
#include "engine/core/strings.h"

namespace dovrask {

/// Writes a one-line record, in which every field is followed by the separator.
class FieldWriter {
public:
    explicit FieldWriter(char separator) : separator(separator) {}

    /// Texts, numbers, enumerators and flags; a list gives one field for each of its entries.
    template <class... Fields>
    FieldWriter& Add(const Fields&... fields) {
        (Put(fields), ...);
        return *this;
    }

    template <class List>
    FieldWriter& AddCounted(const List& list) {
        return Add(list.size(), list);
    }

    const std::string& Text() const { return text; }
    /// For the formats that have nothing after their last field.
    std::string Joined() const { return text.substr(0, text.size() - 1); }

private:
    template <class T>
    void Put(const T& field) {
        if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool>) {
            Put(static_cast<int>(field));
        } else if constexpr (std::is_integral_v<T> || std::is_convertible_v<T, std::string_view>) {
            text += fmt::to_string(field) + separator;
        } else {
            for (const auto& entry : field) Put(entry);
        }
    }

    char separator;
    std::string text;
};

/// Takes the fields of such a record in turn. A field that is missing or makes no sense reads as zero and marks the
/// whole reading as failed, so the caller need only ask once, at the end. The text must outlive the reader.
class FieldReader {
public:
    /// A career holds a few kilobytes. A longer text is not what the game wrote, and splitting it would take many
    /// times its size.
    static constexpr size_t kLongestRecord = 1 << 20;

    FieldReader(std::string_view text, char separator)
        : fields(text.size() <= kLongestRecord ? Split(text, separator) : std::vector<std::string_view>()),
          failed(fields.empty()) {}

    /// Forgets the empty piece after the last separator.
    FieldReader& DropEnding() {
        if (!fields.empty() && fields.back().empty()) fields.pop_back();
        return *this;
    }

    bool Failed() const { return failed; }
    void Fail() { failed = true; }
    int Left() const { return static_cast<int>(fields.size() - next); }
    std::string_view Peek(int ahead = 0) const { return ahead < Left() ? fields[next + ahead] : ""; }

    std::string_view Text() {
        if (Left() > 0) return fields[next++];
        failed = true;
        return "";
    }

    template <std::integral T = int>
    T Number(T least = std::numeric_limits<T>::min(), T most = std::numeric_limits<T>::max()) {
        const std::optional<T> number = ParseInt<T>(Text());
        if (number && *number >= least && *number <= most) return *number;
        failed = true;
        return 0;
    }

    template <size_t N>
    void Numbers(std::array<int, N>& numbers, int least, int most) {
        for (int& number : numbers) number = Number(least, most);
    }

    /// For a field that may hold anything or be missing.
    template <std::integral T>
    T NumberOr(T fallback) {
        return Left() > 0 ? ParseInt<T>(Text()).value_or(fallback) : fallback;
    }

    int Natural() { return Number(0, std::numeric_limits<int>::max()); }
    bool Flag() { return Number() > 0; }
    /// The length of a list, which the fields that are left must be able to hold.
    int Count(int fieldsEach = 1) { return Number(0, (Left() - 1) / fieldsEach); }

    /// A field that is a record in its turn, read by `T::Parse`.
    template <class T>
    T Block() {
        std::optional<T> block = T::Parse(Text());
        if (!block) failed = true;
        return block ? std::move(*block) : T{};
    }

    template <class T>
    std::optional<T> IfSound(T result) const {
        return failed ? std::nullopt : std::optional(std::move(result));
    }

private:
    std::vector<std::string_view> fields;
    size_t next = 0;
    bool failed = false;
};

}  // namespace dovrask
