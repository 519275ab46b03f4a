#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/named_enum.h"

namespace dovrask {

/// Ends the script. The message need not say where.
struct StepFailed : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The words of one line of a script, taken from the front. Taking what is not there fails the step.
class Words {
public:
    explicit Words(std::string_view line);

    bool IsEmpty() const { return next == words.size(); }
    bool NextIsQuoted() const { return !IsEmpty() && words[next].quoted; }

    /// Takes these words, given with blanks between them, if they come next.
    bool Accept(std::string_view phrase);
    std::string Text();
    float Number();
    float Number(float fallback) { return IsEmpty() ? fallback : Number(); }

    template <NamedEnum E>
    E Named() {
        return static_cast<E>(Named(TableOf<E>()));
    }

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    int Named(const EnumTable& table);

    std::vector<Word> words;
    size_t next = 0;
};

/// Gives `run` each line that has a command, with includes put in, until it returns false. "-" is standard input.
/// A fault of the script itself is printed. True if the end was reached.
bool ReadScript(const std::filesystem::path& script,
                const std::function<bool(const std::string& place, const std::string& line)>& run);

}  // namespace dovrask
