#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Each fuzzer feeds one reader of stored or downloaded text whatever it is given. Besides not crashing, a reader must
// read what it has written itself: a record that cannot be read back is a career lost.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace dovrask {

/// The game's types and assets and an empty store, made ready once. The fuzzing engine's -close_fd_mask=2 keeps
/// the log, which readers fill with complaints, off the console.
void PrepareGame();

/// Ends the run, naming what was expected.
[[noreturn]] void Fail(std::string_view what);

/// Ends the run, naming what was expected, when it does not hold.
inline void Require(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

/// Whatever `parse` makes of the text must write a text that reads back and writes the same again. Gives what it
/// first read, if anything.
template <class Parse, class Write>
auto RequireRoundTrip(std::string_view text, Parse parse, Write write, std::string_view what) {
    auto record = parse(text);
    if (record) {
        const std::string written = write(*record);
        const auto again = parse(written);
        Require(again && write(*again) == written, what);
    }
    return record;
}

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace dovrask
