// dovrask-server: the game's accounts, cloud saves, community campaigns and content files.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "actions.h"
#include "certificate.h"
#include "content.h"
#include "front.h"
#include "options.h"
#include "seed.h"
#include "store.h"

namespace {

using namespace dovrask::server;

dovrask::server::Front* running = nullptr;

/// What the build gathered beside the program: the seed file and the content it starts a data folder with.
std::filesystem::path SeedFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path() / "server-seed";
}

int Serve(const Options& options) {
    std::filesystem::create_directories(options.data);
    std::filesystem::permissions(options.data, std::filesystem::perms::others_all,
                                 std::filesystem::perm_options::remove);
    const std::unique_ptr<Store> store = OpenStore(options.database, options.data);

    const auto now = ActionSettings().now;
    // The built-in seed comes with the first start, unless that start names another seed or none.
    if (!options.noSeed) {
        const std::filesystem::path seed = options.seed.value_or(SeedFolder() / "seed.txt");
        if (options.seed || std::filesystem::exists(seed)) {
            LoadSeed(*store, seed, now(), !options.seed);
        } else {
            store->Run(Store::Access::write, [&](StoreTransaction& tx) { tx.SetSetting("seeded", "1"); });
        }
    }

    const Certificate certificate = EnsureCertificate(options.data);
    Actions actions(*store, {.accessKey = options.accessKey, .salt = options.salt, .outbox = options.data / "outbox"});
    // The address is only known once bound; the content reads it when it serves.
    std::string address;
    Content content(options.data / "content", "");
    Front front(
        actions, content, certificate,
        {options.host, options.port, options.slow, options.fail, options.refusalsAMinute, options.connectionsAtOnce});
    const int port = front.Bind();
    if (port == 0) {
        std::fprintf(stderr, "dovrask-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    const bool ipv6 = options.host.find(':') != std::string::npos;
    address = "https://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(port);
    content = Content(options.data / "content", address);
    content.SeedFrom(SeedFolder() / "content");

    running = &front;
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { running->Stop(); });
    std::printf("listening on %s\n", address.c_str());
    std::fflush(stdout);
    front.Serve();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Each thread would otherwise be given a heap of its own, up to eight a core, and each keeps what it freed: the
    // large forms of a flood, refused on hundreds of threads at once, left the server holding a gigabyte. One heap a
    // core keeps the threads from waiting for each other's.
    mallopt(M_ARENA_MAX, static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const Options options = ParseOptions(arguments);
        if (options.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return Serve(options);
    } catch (const std::invalid_argument& fault) {
        std::fprintf(stderr, "dovrask-server: %s\n", fault.what());
        return 2;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "dovrask-server: %s\n", fault.what());
        return 1;
    }
}
