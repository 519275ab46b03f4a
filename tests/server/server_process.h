#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/http.h"

namespace dovrask {

/// Where the servers of a test keep their data: a SQLite file in their folder, or a PostgreSQL database of their own
/// in the cluster that DOVRASK_TEST_POSTGRESQL names (./check starts one).
enum class TestStore { sqlite, postgresql };

/// The game's own server, started as players host it, on a free loopback port with a data folder of its own, over
/// the store that the running test chose.
class ServerProcess {
public:
    /// The store of the servers started from now on.
    static inline TestStore store = TestStore::sqlite;
    /// Whether this machine has the store to run them on.
    static bool StoreAvailable();

    static constexpr std::string_view kAccessKey = "TestKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLM";
    static constexpr std::string_view kSalt = "SaltSaltSaltSaltSaltSaltSaltSalt";

    /// With the built-in seed unless `arguments` say otherwise.
    explicit ServerProcess(std::vector<std::string> arguments = {}, std::filesystem::path data = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Runs the program to its end, for its refusals of a command line: the exit code, and what it printed.
    static int RunToEnd(const std::vector<std::string>& arguments, std::string* output);

    std::string Url(std::string_view path) const { return address + std::string(path); }
    const std::filesystem::path& Data() const { return data; }
    std::string Log() const;
    /// Stops it at once, as a crash or a power cut would.
    void Kill();

    /// A form of the endpoint, with the common fields first, through the game's own web layer. Gives the reply's
    /// body, or "HTTP error: " and the error.
    std::string Post(std::string_view action, const HttpFields& fields, std::string_view hash = kAccessKey) const;
    /// The same with an account's address and the credential of a typed password.
    std::string PostAs(std::string_view action, std::string_view mail, std::string_view password,
                       const HttpFields& fields = {}) const;
    /// Forms of one action sent all at once, as many players would send them; the replies in the same order.
    std::vector<std::string> PostAtOnce(std::string_view action, const std::vector<HttpFields>& forms) const;
    static HttpReply Fetch(const HttpRequest& request);

    std::string Checksum(std::string_view text) const;

private:
    std::vector<std::string> Send(std::string_view action, const std::vector<HttpFields>& forms,
                                  std::string_view hash) const;
    /// The `--database` of a server on `data`: the same for each server on one folder, new for a new folder.
    std::string Database() const;

    std::filesystem::path data;
    std::string address;
    int pid = 0;
};

/// A fixture that runs each of its tests on each store; the tests of a store that this machine lacks are skipped.
struct ServerTest : testing::TestWithParam<TestStore> {
    // Before the fixture's members, so that its servers start on the store of the test.
    ServerTest() { ServerProcess::store = GetParam(); }
    ~ServerTest() override { ServerProcess::store = TestStore::sqlite; }
    void SetUp() override {
        if (!ServerProcess::StoreAvailable())
            GTEST_SKIP() << "no PostgreSQL cluster for the tests: ./check starts one and names it in "
                            "DOVRASK_TEST_POSTGRESQL";
    }
};

inline auto EveryStore() {
    return testing::Values(TestStore::sqlite, TestStore::postgresql);
}
inline std::string StoreName(const testing::TestParamInfo<TestStore>& info) {
    return info.param == TestStore::sqlite ? "sqlite" : "postgresql";
}
inline void PrintTo(TestStore store, std::ostream* out) {
    *out << (store == TestStore::sqlite ? "SQLite" : "PostgreSQL");
}

/// The lower-case hexadecimal MD5 that the game sends in place of a typed password.
std::string Credential(std::string_view password);

/// One block of a save envelope, read as plainly as the game reads it.
struct EnvelopeSave {
    std::string name, checksum;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string text;

    std::string Property(std::string_view key) const;
};
std::vector<EnvelopeSave> ReadEnvelope(std::string_view reply);

}  // namespace dovrask
