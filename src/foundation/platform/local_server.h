#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dovrask {

class ChildProcess;

/// The game's own server, run beside it for a deployment that names none, so that accounts and the community work
/// with no set-up. It listens on a free loopback port, keeps its data in a folder of its own and ends with the game.
class LocalServer {
public:
    /// Starts the program on the data folder, with any further arguments of its command line, and points the
    /// deployment at it. None if it cannot be had; the log then says why in one line.
    static std::unique_ptr<LocalServer> Start(const std::filesystem::path& program, const std::filesystem::path& folder,
                                              const std::vector<std::string>& arguments = {});
    /// `Start` in two halves, so that other work goes on while the server starts: `Launch` starts the program, and
    /// `Listen` waits until it listens, as `Start` does.
    static std::unique_ptr<LocalServer> Launch(const std::filesystem::path& program,
                                               const std::filesystem::path& folder,
                                               const std::vector<std::string>& arguments = {});
    static std::unique_ptr<LocalServer> Listen(std::unique_ptr<LocalServer> launched);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Such as "https://127.0.0.1:40123".
    const std::string& Address() const { return address; }

private:
    LocalServer(std::unique_ptr<ChildProcess> process, std::filesystem::path program, std::filesystem::path folder,
                std::string accessKey, std::string checksumSalt);

    std::unique_ptr<ChildProcess> process;
    std::filesystem::path program;
    std::filesystem::path folder;
    std::string accessKey;
    std::string checksumSalt;
    std::string address;
};

/// Settles at start-up which server the game talks to: the one that the deployment names, or else, unless the player
/// asked to play offline, a local one. The local server lasts as long as the result.
std::unique_ptr<LocalServer> ConnectToServer(bool offline);
/// `ConnectToServer` in two halves, for the game's start, whose window opens while the local server starts.
std::unique_ptr<LocalServer> StartConnecting(bool offline);
std::unique_ptr<LocalServer> FinishConnecting(std::unique_ptr<LocalServer> started);

}  // namespace dovrask
