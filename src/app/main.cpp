#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "app/types.h"
#include "engine/engine.h"
#include "foundation/language/trl.h"
#include "foundation/platform/local_server.h"

namespace {

constexpr const char* kUsage =
    "Usage: dovrask [--offline]\n"
    "  --offline  play without the game's own server, which is otherwise started beside the game\n";

}  // namespace

int main(int argc, char* argv[]) {
    bool offline = false;
    for (const std::string_view argument : std::span(argv + 1, argc - 1)) {
        if (argument == "--offline") {
            offline = true;
        } else if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "Unknown option '%.*s'.\n%s", static_cast<int>(argument.size()), argument.data(),
                         kUsage);
            return 2;
        }
    }

    dovrask::RegisterAllTypes();
    std::unique_ptr<dovrask::LocalServer> server;
    return dovrask::Engine::RunInWindow([&] {
        server = dovrask::ConnectToServer(offline);
        return dovrask::Trl::Unreadable();
    });
}
