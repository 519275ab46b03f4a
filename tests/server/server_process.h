#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/http.h"

namespace dovrask {

/// The game's own server, started as players host it, on a free loopback port with a data folder of its own. The
/// database is SQLite in that folder unless DOVRASK_TEST_DATABASE names another, so that the same tests serve
/// every store.
class ServerProcess {
public:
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
    static HttpReply Fetch(const HttpRequest& request);

    std::string Checksum(std::string_view text) const;

private:
    std::filesystem::path data;
    std::string address;
    int pid = 0;
};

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
