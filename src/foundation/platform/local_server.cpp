/*
 * Starts the game's server as a child process and writes its address and keys into the deployment
 * settings, where other code finds them. `Launch` prepares the folder and keys and starts the
 * process; `Listen` waits for its first line of output and takes the address from that. The
 * settings stay untouched until the server has announced itself. A failure logs a warning and
 * gives null, which the next step passes on, so a caller needs no check between the halves.
 */
#include "foundation/platform/local_server.h"

#include <fstream>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/child_process.h"
#include "engine/platform/http.h"
#include "foundation/platform/deployment.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;

// A first start makes the certificate and seeds the database, which takes a moment on a slow machine.
constexpr auto kStartTimeout = 15s;
constexpr int kSecretBytes = 16;
constexpr std::string_view kListening = "listening on ";
// Port 0 has the system choose a free one, which the server then names, so no other program can take it meanwhile.
constexpr std::string_view kLoopback = "127.0.0.1:0";
constexpr std::string_view kEndpoint = "/Game/Server.php";

/// The access key and the checksum salt of the local server: made once, so that what it has stored stays valid.
struct Secrets {
    std::string accessKey;
    std::string checksumSalt;
};

// Lower-case hex with two digits a byte: 16 bytes make exactly 32 characters.
bool IsSecret(std::string_view text) {
    return text.size() == 2 * kSecretBytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<Secrets> ReadSecrets(const std::filesystem::path& file) {
    std::ifstream stream(file);
    Secrets secrets;
    if (std::getline(stream, secrets.accessKey) && std::getline(stream, secrets.checksumSalt) &&
        IsSecret(secrets.accessKey) && IsSecret(secrets.checksumSalt)) {
        return secrets;
    }
    return std::nullopt;
}

std::optional<Secrets> MakeSecrets(const std::filesystem::path& file) {
    const Secrets secrets{SecretHex(kSecretBytes), SecretHex(kSecretBytes)};
    // Keys of the wrong form end the attempt before anything is written.
    if (!IsSecret(secrets.accessKey) || !IsSecret(secrets.checksumSalt)) return std::nullopt;

    // With a draft that is renamed, a stop halfway through writing does not leave a cut-off
    // `keys.txt`. The unnamed stream closes at the end of its statement, so the text is written
    // out before the rename.
    std::filesystem::path draft = file;
    draft += ".new";
    std::ofstream(draft) << secrets.accessKey << '\n' << secrets.checksumSalt << '\n';
    std::error_code error;
    std::filesystem::permissions(draft, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    std::filesystem::rename(draft, file, error);
    // Reading the file back catches a write that fell short, as on a full disk.
    return error ? std::nullopt : ReadSecrets(file);
}

// A file whose lines are missing or malformed is treated like an absent one and replaced by new
// keys.
std::optional<Secrets> SecretsIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "keys.txt";
    if (auto secrets = ReadSecrets(file)) return secrets;
    return MakeSecrets(file);
}

template <class... Args>
std::unique_ptr<LocalServer> Offline(fmt::format_string<Args...> format, Args&&... args) {
    Log::Warning("Playing offline: {}", fmt::vformat(format, fmt::make_format_args(args...)));
    return nullptr;
}

}  // namespace

LocalServer::LocalServer(std::unique_ptr<ChildProcess> process, std::filesystem::path program,
                         std::filesystem::path folder, std::string accessKey, std::string checksumSalt)
    : process(std::move(process)),
      program(std::move(program)),
      folder(std::move(folder)),
      accessKey(std::move(accessKey)),
      checksumSalt(std::move(checksumSalt)) {}

LocalServer::~LocalServer() {
    // Asked before `Stop`, after which it could not be told whether the server had already ended
    // by itself.
    const bool wasRunning = process->IsRunning();
    process->Stop();
    if (wasRunning) Log::Info("Stopped the local server");
}

std::unique_ptr<LocalServer> LocalServer::Start(const std::filesystem::path& program,
                                                const std::filesystem::path& folder,
                                                const std::vector<std::string>& arguments) {
    return Listen(Launch(program, folder, arguments));
}

std::unique_ptr<LocalServer> LocalServer::Launch(const std::filesystem::path& program,
                                                 const std::filesystem::path& folder,
                                                 const std::vector<std::string>& arguments) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error))
        return Offline("there is no local server at {}", program.string());
    // The error is not looked at here: without the folder the keys cannot be stored, and the next
    // check reports that.
    std::filesystem::create_directories(folder, error);
    const std::optional<Secrets> secrets = SecretsIn(folder);
    if (!secrets) return Offline("the local server's keys cannot be kept in {}", folder.string());
    std::string problem;
    std::vector<std::string> command = {"--data",       folder.string(),    "--listen", std::string(kLoopback),
                                        "--access-key", secrets->accessKey, "--salt",   secrets->checksumSalt};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = ChildProcess::Start(program, command, folder / "output.txt", problem);
    if (!process) return Offline("{}", problem);
    // The constructor is private, so `std::make_unique` cannot reach it.
    return std::unique_ptr<LocalServer>(
        new LocalServer(std::move(process), program, folder, secrets->accessKey, secrets->checksumSalt));
}

std::unique_ptr<LocalServer> LocalServer::Listen(std::unique_ptr<LocalServer> launched) {
    if (!launched) return nullptr;
    ChildProcess& process = *launched->process;
    const std::string expected = fmt::format("{}https://127.0.0.1:", kListening);
    // If the line is the expected prefix and then `40123`, that rest parses as a number and the
    // start succeeded. Anything else, silence included, counts as a failed start.
    const std::optional<std::string> line = process.FirstLine(kStartTimeout);
    if (!line || !line->starts_with(expected) || !ParseInt(line->substr(expected.size()))) {
        // A wrong first line is quoted itself; with none, the last output is. `ended` must be read
        // before `Stop` ends the process.
        const std::string said = line ? *line : process.LastLine();
        const bool ended = !process.IsRunning();
        process.Stop();
        if (!said.empty()) return Offline("the local server said \"{}\"", said);
        if (ended) return Offline("the local server ended without a word");
        return Offline("the local server did not answer within {} s", kStartTimeout.count());
    }

    // Cutting the 13 characters of `kListening`, its trailing space included, leaves the bare
    // address, to which the server URL adds `kEndpoint`. The settings are overwritten in place,
    // but `testerAccounts` keeps what the file gave.
    launched->address = line->substr(kListening.size());
    Deployment& deployment = Deployment::Settings();
    deployment.contentHost = launched->address;
    deployment.serverUrl = launched->address + std::string(kEndpoint);
    deployment.accessKey = launched->accessKey;
    deployment.checksumSalt = launched->checksumSalt;
    deployment.trustedCertificate = launched->folder / "certificate.pem";
    Log::Info("Started the local server {} (process {}) at {}", launched->program.string(), process.Id(),
              launched->address);
    return launched;
}

std::unique_ptr<LocalServer> ConnectToServer(bool offline) {
    return FinishConnecting(StartConnecting(offline));
}

// A server named in the deployment wins even over `offline`. Null can mean that, offline play or a
// failed launch; the log tells them apart.
std::unique_ptr<LocalServer> StartConnecting(bool offline) {
    const Deployment& deployment = Deployment::Settings();
    if (!deployment.serverUrl.empty()) {
        Log::Info("Using the server at {}", deployment.serverUrl);
    } else if (offline) {
        Log::Info("Playing offline, as the command line asks");
    } else {
        return LocalServer::Launch(Application::ProgramFolder() / "dovrask-server",
                                   Application::DataFolder() / "server");
    }
    return nullptr;
}

std::unique_ptr<LocalServer> FinishConnecting(std::unique_ptr<LocalServer> started) {
    // `Listen` has to come first, as it sets the certificate of a local server. A named server's
    // own certificate is taken up here too, with `started` null.
    std::unique_ptr<LocalServer> local = LocalServer::Listen(std::move(started));
    const Deployment& deployment = Deployment::Settings();
    if (!deployment.trustedCertificate.empty()) Http::Trust(deployment.trustedCertificate);
    return local;
}

}  // namespace dovrask
