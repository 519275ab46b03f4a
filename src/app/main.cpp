#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "app/types.h"
#include "engine/engine.h"
#include "foundation/platform/local_server.h"

int main(int argc, char* argv[]) {
    bool offline = false;
    for (const std::string_view argument : std::span(argv + 1, argc - 1)) {
        if (argument == "--offline") {
            offline = true;
        } else {
            std::fprintf(stderr, "Unknown option '%.*s'. Usage: dovrask [--offline]\n",
                         static_cast<int>(argument.size()), argument.data());
            return 2;
        }
    }

    dovrask::RegisterAllTypes();
    std::unique_ptr<dovrask::LocalServer> server;
    return dovrask::Engine::RunInWindow([&] { server = dovrask::ConnectToServer(offline); });
}
