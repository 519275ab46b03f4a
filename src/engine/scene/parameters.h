#pragma once

#include "engine/core/data.h"

namespace dovrask {

/// The names that `$` can refer to at some place in a data file: its own, those of the enclosing places, and last
/// the project's constants.
class Parameters {
public:
    explicit Parameters(const Parameters* outer = nullptr) : outer(outer) {}

    void Set(std::string_view name, Data value);

    /// The value with every `$` filled in. Paths in it will start from `origin`, unless they were passed in.
    Data Expand(const Data& value, Object* origin = nullptr) const;

private:
    class Calculation;

    const Data* Find(std::string_view name) const;
    /// Reads "name" or "name.part.part" off the front of the text.
    const Data* TakeName(std::string_view& text, const Data& place) const;
    Data TakeValue(std::string_view& text, const Data& place) const;
    Data ExpandText(const Data& value) const;

    const Parameters* outer;
    Data values;
};

inline Data ExpandConstants(const Data& value) {
    return Parameters().Expand(value);
}

/// Everything counts as yes but none, "", "0", "false" and an empty list.
bool IsYes(const Data& value);

}  // namespace dovrask
