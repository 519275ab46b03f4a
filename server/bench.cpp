// dovrask-server-bench: how many requests a second the server answers on this machine, how quickly, and in how much
// memory, with many players at once over TLS on loopback.
//   dovrask-server-bench logins|uploads|verify [--database URL] [--clients N] [--seconds S] [--rate R]
// logins: each player logs in again and again. uploads: each stores a new 64 KiB save again and again. verify: each
// stores a save and reads back all of its saves after every acknowledgement, which must hold exactly what it stored.
// With a rate, the players together send so many requests a second, for the latency at that load; without, as many
// as the server answers.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "codec.h"
#include "form.h"

namespace {

using namespace dovrask::server;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kKey = "BenchKey0123456789", kSalt = "BenchSalt0123456789";
constexpr size_t kUploadSize = 64 << 10;
constexpr int kSavesEach = 3;  // the names that one player's uploads go round

struct Settings {
    std::string mode;
    std::string database;  // empty for the server's own SQLite file
    int clients = 64;
    double seconds = 10;
    double rate = 0;  // requests a second of all players together, or 0 for as many as the server answers
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The server under test, started from beside this program on a data folder of its own.
class Server {
public:
    explicit Server(const Settings& settings) {
        char folder[] = "/tmp/dovrask-bench-XXXXXX";
        if (!mkdtemp(folder)) throw std::runtime_error("no temporary folder");
        data = folder;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dovrask-server";
        std::vector<std::string> arguments = {program.string(),   "--data",       data.string(),     "--listen",
                                              "127.0.0.1:0",      "--access-key", std::string(kKey), "--salt",
                                              std::string(kSalt), "--no-seed"};
        if (!settings.database.empty()) arguments.insert(arguments.end(), {"--database", settings.database});
        pid = fork();
        if (pid == 0) {
            const std::string log = (data / "server.log").string();
            if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
            const std::string log = ReadFile(data / "server.log");
            if (const size_t at = log.find("listening on https://127.0.0.1:"); at != log.npos) {
                port = std::stoi(log.substr(at + 31));
                return;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) throw std::runtime_error("the server did not start: " + log);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("the server did not start in time");
    }
    ~Server() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(data);
    }

    /// Of the server's process, in MiB: its memory now and at its peak.
    std::pair<double, double> Memory() const {
        const std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
        const auto field = [&](std::string_view name) {
            const size_t at = status.find(name);
            return at == status.npos ? 0.0 : std::stod(status.substr(at + name.size())) / 1024;
        };
        return {field("VmRSS:"), field("VmHWM:")};
    }

    /// Seconds of the cores that the server's process has used so far.
    double CpuSeconds() const {
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i >= 14) ticks += std::stod(field);
        }
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    std::filesystem::path data;
    int port = 0;
    int pid = 0;
};

/// One player: a connection of its own, kept open between requests as the game's is.
class Player {
public:
    Player(const Server& server, int index)
        : mail("pilot" + std::to_string(index) + "@bench.test"),
          credential(Md5Hex("password" + std::to_string(index))),
          client("127.0.0.1", server.port) {
        client.set_ca_cert_path((server.data / "certificate.pem").c_str());
        client.enable_server_certificate_verification(true);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60, 0);
    }

    std::string Post(std::string_view action, const std::vector<std::pair<std::string, std::string>>& fields) {
        std::string body = "Action=" + std::string(action) + "&Hash=" + std::string(kKey) +
                           "&GameName=Dovrask&GameVersion=1.0&SID=0&Mail=" + UrlEncoded(mail) +
                           "&Password=" + credential;
        for (const auto& [name, value] : fields) body += "&" + UrlEncoded(name) + "=" + UrlEncoded(value);
        const httplib::Result reply = client.Post("/Game/Server.php", body, "application/x-www-form-urlencoded");
        if (!reply) return "HTTP error " + httplib::to_string(reply.error());
        return reply->body;
    }

    /// The saves stored, with one of them new: the others go by their checksums alone.
    std::string Upload(int save, const std::string& text) {
        const std::string name = "Save_" + std::to_string(save);
        std::map<std::string, std::string> next = stored;
        next[name] = text;
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& [kept, keptText] : next) {
            fields.emplace_back("DataMD5_" + kept, SaveChecksum(keptText, kSalt));
            if (kept == name) fields.emplace_back("SaveData_" + kept, text);
        }
        std::string reply = Post("StoreGameSaveV2", fields);
        if (reply.find("<SAVE_OK>") != std::string::npos) stored = std::move(next);
        return reply;
    }

    /// Whether the server holds exactly the saves acknowledged last.
    bool HoldsWhatWasStored() {
        const std::string reply = Post("LoadGameSaveV2", {});
        std::map<std::string, std::string> found;
        constexpr std::string_view kStart = "<##SAVE_", kEnd = "</##SAVE>";
        for (size_t at = 0; (at = reply.find(kStart, at)) != reply.npos;) {
            const size_t equals = reply.find('=', at), header = reply.find('>', equals), end = reply.find(kEnd, header);
            if (end == reply.npos) return false;
            found[reply.substr(at + kStart.size(), equals - at - kStart.size())] =
                reply.substr(header + 1, end - header - 1);
            at = end;
        }
        return found == stored;
    }

    std::string mail, credential;
    std::map<std::string, std::string> stored;  // what the server acknowledged, by name

private:
    httplib::SSLClient client;
};

/// A save's text as the game writes one: printable, and new each time.
std::string SaveText(std::mt19937_64& random) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789;=|#\n";
    std::string text(kUploadSize, ' ');
    for (char& c : text) c = kLetters[random() % kLetters.size()];
    return text;
}

double Percentile(std::vector<double>& sorted, double part) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(part * static_cast<double>(sorted.size())))];
}

std::string Load() {
    std::string load = ReadFile("/proc/loadavg");
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

int Bench(const Settings& settings) {
    const std::string loadBefore = Load();
    Server server(settings);
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < settings.clients; ++i) players.push_back(std::make_unique<Player>(server, i));

    // The accounts first, all at once: each registration hashes a new credential.
    std::atomic<int> failures = 0;
    const auto registering = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (auto& player : players) {
            threads.emplace_back([&] {
                if (player->Post("RegisterV2", {{"Newsletter", "0"}}).find("<LOGIN_OK>") == std::string::npos)
                    ++failures;
            });
        }
    }
    const double registered = std::chrono::duration<double>(Clock::now() - registering).count();
    if (failures > 0) {
        std::fprintf(stderr, "%d of %d registrations failed\n", failures.load(), settings.clients);
        return 1;
    }

    std::vector<std::vector<double>> latencies(players.size());
    std::atomic<long> mismatches = 0;
    const double cpuBefore = server.CpuSeconds();
    const auto start = Clock::now();
    const auto until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < players.size(); ++i) {
            threads.emplace_back([&, i] {
                Player& player = *players[i];
                std::mt19937_64 random(i);
                // At a given rate, each player sends on its own beat, and a late reply makes the next one late.
                const auto beat = std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(settings.rate > 0 ? settings.clients / settings.rate : 0));
                auto next = start + beat / settings.clients * static_cast<int>(i);
                for (int round = 0; Clock::now() < until; ++round) {
                    const std::string text = settings.mode == "logins" ? "" : SaveText(random);
                    if (settings.rate > 0) std::this_thread::sleep_until(next);
                    next += beat;
                    const auto sent = settings.rate > 0 ? std::max(Clock::now(), next - beat) : Clock::now();
                    const std::string reply = settings.mode == "logins"
                                                  ? player.Post("LoginV2", {{"DeviceId", "bench"}})
                                                  : player.Upload(round % kSavesEach, text);
                    latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    const bool acknowledged =
                        reply.find(settings.mode == "logins" ? "<LOGIN_OK>" : "<SAVE_OK>") != std::string::npos;
                    if (!acknowledged) {
                        if (++failures < 5) std::fprintf(stderr, "refused: %.200s\n", reply.c_str());
                        // A refused upload changes nothing.
                        const bool answered = !reply.starts_with("HTTP error");
                        if (answered && settings.mode != "logins" && !player.HoldsWhatWasStored()) ++mismatches;
                        continue;
                    }
                    if (settings.mode == "verify" && !player.HoldsWhatWasStored()) ++mismatches;
                }
            });
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto [rss, peak] = server.Memory();
    const double cpu = server.CpuSeconds() - cpuBefore;

    std::vector<double> all;
    for (const auto& some : latencies) all.insert(all.end(), some.begin(), some.end());
    std::ranges::sort(all);
    std::printf(
        "%s store=%s clients=%d rate=%.0f seconds=%.1f requests=%zu per_second=%.0f p50_ms=%.1f p99_ms=%.1f "
        "max_ms=%.1f "
        "refused=%d mismatched=%ld registrations_per_second=%.0f server_cpu_ms_per_request=%.2f server_rss_mib=%.1f "
        "server_peak_mib=%.1f "
        "load_before=%s load_after=%s\n",
        settings.mode.c_str(), settings.database.empty() ? "sqlite" : "postgresql", settings.clients, settings.rate,
        seconds, all.size(), static_cast<double>(all.size()) / seconds, Percentile(all, 0.5), Percentile(all, 0.99),
        all.empty() ? 0.0 : all.back(), failures.load(), mismatches.load(), settings.clients / registered,
        all.empty() ? 0.0 : cpu * 1000 / static_cast<double>(all.size()), rss, peak, loadBefore.c_str(),
        Load().c_str());
    return failures == 0 && mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Settings settings;
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        for (size_t i = 0; i < arguments.size(); ++i) {
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= arguments.size()) throw std::invalid_argument(arguments[i] + " wants a value");
                return arguments[++i];
            };
            if (arguments[i] == "--database") {
                settings.database = value();
            } else if (arguments[i] == "--clients") {
                settings.clients = std::clamp(std::stoi(value()), 1, 1000);
            } else if (arguments[i] == "--rate") {
                settings.rate = std::clamp(std::stod(value()), 0.0, 1e6);
            } else if (arguments[i] == "--seconds") {
                settings.seconds = std::clamp(std::stod(value()), 0.1, 3600.0);
            } else if (settings.mode.empty() && !arguments[i].starts_with("--")) {
                settings.mode = arguments[i];
            } else {
                throw std::invalid_argument("unknown argument '" + arguments[i] + "'");
            }
        }
        if (settings.mode != "logins" && settings.mode != "uploads" && settings.mode != "verify")
            throw std::invalid_argument("the first argument is logins, uploads or verify");
        return Bench(settings);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "dovrask-server-bench: %s\n", fault.what());
        return 2;
    }
}
