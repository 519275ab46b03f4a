/*
 * Reads the command line, registers the component types and runs the game in a window. Options
 * take effect as they are read, so the profile is chosen before any type is registered or the
 * server is started. A bad option ends the program with 2, and help ends it with 0.
 */
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "app/types.h"
#include "engine/engine.h"
#include "foundation/language/trl.h"
#include "foundation/platform/local_server.h"
#include "foundation/platform/platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: dovrask [--offline] [--profile desktop|phone|paid|goldPrices|manualRestore]\n"
    "  --offline  play without the game's own server, which is otherwise started beside the game\n"
    "  --profile  the edition to play: the desktop's (the default), the phone's, the paid one, one whose shop\n"
    "             takes the career's gold, or one whose store gives purchases back only when asked\n";

}  // namespace

int main(int argc, char* argv[]) {
    bool offline = false;
    const std::span arguments(argv + 1, argc - 1);
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string_view argument = *next;
        if (argument == "--offline") {
            offline = true;
        } else if (argument == "--profile") {
            // The bounds check comes before the step, so a trailing "--profile" does not read past
            // the end. A missing name and an unknown one both give nullopt. In "--profile phone"
            // the step also consumes "phone", which would otherwise be refused as an option.
            const auto profile =
                next + 1 != arguments.end() ? dovrask::ParseEnum<dovrask::eProfile>(*++next) : std::nullopt;
            if (!profile) {
                std::fprintf(stderr, "--profile is desktop, phone, paid, goldPrices or manualRestore.\n%s", kUsage);
                return 2;
            }
            dovrask::Platform::Select(*profile);
        } else if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            // A string_view need not end in a null byte, so its length is passed along, as the int
            // that "%.*s" requires.
            std::fprintf(stderr, "Unknown option '%.*s'.\n%s", static_cast<int>(argument.size()), argument.data(),
                         kUsage);
            return 2;
        }
    }

    dovrask::RegisterAllTypes();
    // Owned here and not in the callbacks, which capture it by reference, so the server lives
    // until RunInWindow has returned.
    std::unique_ptr<dovrask::LocalServer> server;
    // The local server starts while the window opens.
    return dovrask::Engine::RunInWindow(
        [&] {
            server = dovrask::StartConnecting(offline);
            return dovrask::Trl::Unreadable();
        },
        [&] { server = dovrask::FinishConnecting(std::move(server)); });
}
