/*
 * Makes the game ready once per process, in a fresh temporary folder, and ends the process with
 * abort when an expectation fails, which a fuzzing engine reports as a crash.
 */
#include "fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/types.h"
#include "engine/engine.h"
#include "engine/platform/application.h"

namespace dovrask {

void PrepareGame() {
    static const bool prepared = [] {
        std::string folder = std::filesystem::temp_directory_path() / "dovrask-fuzz-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        Application::SetDataFolder(folder);
        RegisterAllTypes();
        if (!Engine::MountAssets()) std::abort();
        return true;
    }();
    (void)prepared;
}

void Fail(std::string_view what) {
    // A string_view need not end in a zero, so its length is passed along.
    std::fprintf(stderr, "Expected: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace dovrask
