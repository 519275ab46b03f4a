// dovrask-server-bench: how many requests a second the server answers on this machine, how quickly, and in how much
// memory, with many players at once over TLS on loopback.
//   dovrask-server-bench logins|uploads|verify [--database URL] [--clients N] [--seconds S] [--rate R]
// logins: each player logs in again and again. uploads: each stores a new 64 KiB save again and again. verify: each
// stores a save and reads back all of its saves after every acknowledgement, which must hold exactly what it stored.
// With a rate, the players together send so many requests a second, for the latency at that load; without, as many
// as the server answers.
//   dovrask-server-bench kills [--kills N] [--clients N]
//   dovrask-server-bench full-disk --data DIR
// kills: the server is killed while its players upload, and must hold every acknowledged save when started again.
// full-disk: the server's folder is on a small disk that fills up (scripts/kill-server makes one).
//   dovrask-server-bench abuse [--database URL] [--clients N] [--seconds S] [--rate R] [--only KIND] [--refusals N]
//                              [--connections N] [--holders N]
// abuse: the players log in and upload at a steady rate, first alone and then while others send a wrong access key,
// forged checksums, campaigns of 10 MB, forms of 100,000 fields and 1,000 wrong passwords for one account, and
// others (16, enough to fill the server's threads, or --holders) each hold 200 connections open that send a byte a
// second. Each player sends from a loopback address of its own, the senders from one more and each holder from
// another. Each of their requests must be refused and logged without a secret, or, once that address has spent its
// budget of refusals, turned away unlogged but for one line; each holder may hold no more connections than the server
// lets one address, each for no longer than its deadline, said once for each round of them; no player may be refused,
// one who comes back must be served within two seconds, and the players' latency must stay what it was. --only sends
// one kind alone, counted from 0 in that order; --refusals and --connections are the server's, 0 for a server that
// turns nobody away or lets an address hold as many connections as it likes.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "codec.h"
#include "form.h"
#include "throttle.h"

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
    int kills = 100;
    int only = -1;         // for abuse: the one kind of harm to send, or -1 for all
    int refusals = -1;     // the server's --refusals, or -1 for its own default
    int connections = -1;  // the server's --connections, or -1 for its own default
    // For abuse: the addresses that hold connections open, each its own, as many as fill the server's threads.
    int holders = kThreads / kConnectionsAtOnce;
    std::filesystem::path data;  // for full-disk, on the disk to fill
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
    /// On a folder of its own, deleted at the end, unless one is given.
    explicit Server(const Settings& settings, std::filesystem::path folder = {}) : data(std::move(folder)) {
        if (data.empty()) {
            char made[] = "/tmp/dovrask-bench-XXXXXX";
            if (!mkdtemp(made)) throw std::runtime_error("no temporary folder");
            data = made;
            own = true;
        }
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dovrask-server";
        std::vector<std::string> arguments = {program.string(),   "--data",       data.string(),     "--listen",
                                              "127.0.0.1:0",      "--access-key", std::string(kKey), "--salt",
                                              std::string(kSalt), "--no-seed"};
        if (!settings.database.empty()) arguments.insert(arguments.end(), {"--database", settings.database});
        if (settings.refusals >= 0)
            arguments.insert(arguments.end(), {"--refusals", std::to_string(settings.refusals)});
        if (settings.connections >= 0)
            arguments.insert(arguments.end(), {"--connections", std::to_string(settings.connections)});
        // The log of a server before this one names another port.
        std::filesystem::create_directories(data);
        std::filesystem::remove(data / "server.log");
        pid = fork();
        if (pid == 0) {
            const std::string log = (data / "server.log").string();
            if (!freopen(log.c_str(), "w", stdout) || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(126);
            std::vector<char*> argv;
            argv.reserve(arguments.size() + 1);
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
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (own) std::filesystem::remove_all(data);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Stops it at once, as a crash or a power cut would.
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = 0;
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

private:
    bool own = false;
};

/// Where player N sends from: each an address of its own on loopback, as players at home are, and none of them
/// `kAbuserAddress`.
std::string PlayerAddress(int index) {
    return "127.1." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}
/// Where every request meant to harm comes from.
constexpr const char* kAbuserAddress = "127.0.0.2";

/// One player: a connection of its own, kept open between requests as the game's is.
class Player {
public:
    Player(const Server& server, int index, const std::string& from = {})
        : mail("pilot" + std::to_string(index) + "@bench.test"),
          credential(Md5Hex("password" + std::to_string(index))),
          client("127.0.0.1", server.port) {
        client.set_interface(from.empty() ? PlayerAddress(index) : from);
        client.set_ca_cert_path((server.data / "certificate.pem").c_str());
        client.enable_server_certificate_verification(true);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60, 0);
    }

    /// How long it waits for a connection and for each answer.
    void WaitAtMost(int seconds) {
        client.set_connection_timeout(seconds, 0);
        client.set_read_timeout(seconds, 0);
    }

    std::string Post(std::string_view action, const std::vector<std::pair<std::string, std::string>>& fields,
                     std::string_view key = kKey) {
        std::string body = "Action=" + std::string(action) + "&Hash=" + std::string(key) +
                           "&GameName=Dovrask&GameVersion=1.0&SID=0&Mail=" + UrlEncoded(mail) +
                           "&Password=" + credential;
        for (const auto& [name, value] : fields) body += "&" + UrlEncoded(name) + "=" + UrlEncoded(value);
        httplib::Result reply = client.Post("/Game/Server.php", body, "application/x-www-form-urlencoded");
        // The server closes a connection left idle, and may do so just as a request goes out on it: nothing
        // reached it then, and the request goes again on a new connection, as the game's does. The close can come
        // as the request is written or as its answer is awaited; a request that the server did read is answered,
        // and one sent again stores the same text.
        if (!reply && (reply.error() == httplib::Error::Write || reply.error() == httplib::Error::Read))
            reply = client.Post("/Game/Server.php", body, "application/x-www-form-urlencoded");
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
        if (reply.find("<SAVE_OK>") != std::string::npos) {
            stored = std::move(next);
        } else if (reply.starts_with("HTTP error")) {
            // Without an answer, the upload may or may not have been stored.
            inFlight = std::move(next);
        }
        return reply;
    }

    /// The saves that the server holds, or none if it does not answer with them.
    std::optional<std::map<std::string, std::string>> Found() {
        const std::string reply = Post("LoadGameSaveV2", {});
        if (reply != "<NO_SAVE>" && !reply.starts_with("<##SAVE_")) {
            std::fprintf(stderr, "the saves cannot be loaded: %.200s\n", reply.c_str());
            return std::nullopt;
        }
        std::map<std::string, std::string> found;
        constexpr std::string_view kStart = "<##SAVE_", kEnd = "</##SAVE>";
        for (size_t at = 0; (at = reply.find(kStart, at)) != reply.npos;) {
            const size_t equals = reply.find('=', at), header = reply.find('>', equals), end = reply.find(kEnd, header);
            if (end == reply.npos) return std::nullopt;
            found[reply.substr(at + kStart.size(), equals - at - kStart.size())] =
                reply.substr(header + 1, end - header - 1);
            at = end;
        }
        return found;
    }

    /// Whether the server holds exactly the saves acknowledged last.
    bool HoldsWhatWasStored() { return Found() == stored; }

    std::string mail, credential;
    std::map<std::string, std::string> stored;  // what the server acknowledged, by name
    std::optional<std::map<std::string, std::string>> inFlight;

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
    players.reserve(static_cast<size_t>(settings.clients));
    for (int i = 0; i < settings.clients; ++i) players.push_back(std::make_unique<Player>(server, i));

    // The accounts first, all at once: each registration hashes a new credential.
    std::atomic<int> failures = 0;
    const auto registering = Clock::now();
    {
        std::vector<std::jthread> threads;
        threads.reserve(players.size());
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
    // Why the database refused, if it did, from the server's log.
    std::istringstream log(ReadFile(server.data / "server.log"));
    int shown = 0;
    for (std::string line; std::getline(log, line) && shown < 3;) {
        if (line.starts_with("the store refused")) std::fprintf(stderr, "%s\n", line.c_str()), ++shown;
    }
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

/// What PRAGMA integrity_check says of the server's SQLite file: "ok" when it is whole.
std::string Integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) += values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return verdict;
}

std::vector<std::unique_ptr<Player>> Players(const Server& server, int count) {
    std::vector<std::unique_ptr<Player>> players;
    players.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) players.push_back(std::make_unique<Player>(server, i));
    return players;
}

bool Register(std::vector<std::unique_ptr<Player>>& players) {
    return std::ranges::all_of(players, [](auto& player) {
        return player->Post("RegisterV2", {{"Newsletter", "0"}}).find("<LOGIN_OK>") != std::string::npos;
    });
}

/// The server killed at random moments while players upload. Started again, it must hold for each player the saves
/// last acknowledged, or those of the upload that was on its way when it died; and its database must be whole.
int Kills(const Settings& settings) {
    char made[] = "/tmp/dovrask-kills-XXXXXX";
    if (!mkdtemp(made)) throw std::runtime_error("no temporary folder");
    const std::filesystem::path data = made;
    std::vector<std::map<std::string, std::string>> acknowledged(static_cast<size_t>(settings.clients));
    std::vector<std::optional<std::map<std::string, std::string>>> inFlight(acknowledged.size());
    std::mt19937_64 random(7);
    long uploads = 0, keptInFlight = 0;
    int faults = 0;
    for (int round = 0; round <= settings.kills && faults == 0; ++round) {
        Server server(settings, data);
        auto players = Players(server, settings.clients);
        if (round == 0 && !Register(players)) throw std::runtime_error("the players cannot register");
        for (size_t i = 0; i < players.size(); ++i) {
            const auto found = players[i]->Found();
            if (found && inFlight[i] && found == inFlight[i] && found != acknowledged[i]) ++keptInFlight;
            if (!found || (found != acknowledged[i] && found != inFlight[i])) {
                std::fprintf(stderr, "after kill %d, player %zu finds %s\n", round, i,
                             found ? "saves that it never stored" : "no saves at all");
                ++faults;
            }
            players[i]->stored = found.value_or(acknowledged[i]);
        }
        if (round == settings.kills) break;

        std::atomic<bool> killed = false;
        std::atomic<long> acks = 0;
        {
            std::vector<std::jthread> threads;
            for (size_t i = 0; i < players.size(); ++i) {
                threads.emplace_back([&, i] {
                    std::mt19937_64 texts(random() + i);
                    for (int n = 0; !killed; ++n) {
                        const std::string reply = players[i]->Upload(n % kSavesEach, SaveText(texts));
                        if (reply.find("<SAVE_OK>") != std::string::npos) {
                            ++acks;
                        } else if (reply.starts_with("HTTP error")) {
                            return;
                        } else {
                            std::fprintf(stderr, "an upload was refused: %.200s\n", reply.c_str());
                            ++faults;
                            return;
                        }
                    }
                });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 800));
            server.Kill();
            killed = true;
        }
        uploads += acks;
        for (size_t i = 0; i < players.size(); ++i) {
            acknowledged[i] = players[i]->stored;
            inFlight[i] = std::exchange(players[i]->inFlight, std::nullopt);
        }
    }
    const std::string integrity = Integrity(data / "server.db");
    std::printf("kills=%d players=%d acknowledged_uploads=%ld kept_in_flight=%ld faults=%d integrity=%s\n",
                settings.kills, settings.clients, uploads, keptInFlight, faults, integrity.c_str());
    std::filesystem::remove_all(data);
    return faults == 0 && integrity == "ok" ? 0 : 1;
}

/// The server on a disk that fills up: uploads are refused with an error key, or acknowledged and kept, and the
/// saves stored before stay; once there is room again, uploads are taken again.
int FullDisk(const Settings& settings) {
    if (settings.data.empty()) throw std::invalid_argument("full-disk wants --data on a small disk of its own");
    const std::filesystem::path filler = settings.data.parent_path() / "filler";
    Server server(settings, settings.data);
    auto players = Players(server, 1);
    Player& player = *players.front();
    std::mt19937_64 random(3);
    int faults = 0, refused = 0;
    const auto check = [&](bool holds, const char* what) {
        if (!holds) std::fprintf(stderr, "%s\n", what);
        faults += !holds;
    };
    check(Register(players), "the player cannot register");
    for (int save = 0; save < kSavesEach; ++save)
        check(player.Upload(save, SaveText(random)).find("<SAVE_OK>") != std::string::npos, "an upload failed");

    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(1 << 16, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    for (int i = 0; i < 8; ++i) {
        const std::string reply = player.Upload(i % kSavesEach, SaveText(random));
        const bool refusedWithKey = reply.starts_with("<ERROR=t") && reply.find("Error") != std::string::npos;
        check(refusedWithKey || reply.find("<SAVE_OK>") != std::string::npos,
              ("an upload on the full disk got neither a refusal nor an acknowledgement: " + reply.substr(0, 200))
                  .c_str());
        refused += refusedWithKey;
        check(player.HoldsWhatWasStored(), "the saves on the full disk are not those last acknowledged");
    }
    check(refused > 0, "no upload was refused on the full disk");

    std::filesystem::remove(filler);
    check(player.Upload(0, SaveText(random)).find("<SAVE_OK>") != std::string::npos,
          "an upload failed once there was room again");
    check(player.HoldsWhatWasStored(), "the saves after the disk had room again are not those last acknowledged");
    server.Kill();
    const std::string integrity = Integrity(settings.data / "server.db");
    std::printf("full-disk refused=%d of 8 faults=%d integrity=%s\n", refused, faults, integrity.c_str());
    return faults == 0 && integrity == "ok" ? 0 : 1;
}

/// Latencies in milliseconds, of many threads at once.
struct Latencies {
    void Add(double ms) {
        const std::scoped_lock lock(guard);
        all.push_back(ms);
    }
    double At(double part) {
        const std::scoped_lock lock(guard);
        std::ranges::sort(all);
        return Percentile(all, part);
    }
    std::mutex guard;
    std::vector<double> all;
};

/// Players who log in and upload in turn, together at the settings' rate, until the time is up. False if one of
/// them was refused or found other saves than it stored.
bool SteadyLoad(std::vector<std::unique_ptr<Player>>& players, const Settings& settings, Latencies& logins,
                Latencies& uploads) {
    std::atomic<int> faults = 0;
    const auto start = Clock::now();
    const auto until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    const auto beat = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(players.size()) / settings.rate));
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] {
            Player& player = *players[i];
            std::mt19937_64 random(i);
            auto next = start + beat / static_cast<int>(players.size()) * static_cast<int>(i);
            for (int round = 0; next < until; ++round, next += beat) {
                const bool upload = round % 2 == 1;
                const std::string text = upload ? SaveText(random) : "";
                std::this_thread::sleep_until(next);
                const auto sent = Clock::now();
                const std::string reply = upload ? player.Upload(round / 2 % kSavesEach, text)
                                                 : player.Post("LoginV2", {{"DeviceId", "bench"}});
                (upload ? uploads : logins).Add(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (reply.find(upload ? "<SAVE_OK>" : "<LOGIN_OK>") == std::string::npos) {
                    if (++faults < 5) std::fprintf(stderr, "a player was refused: %.200s\n", reply.c_str());
                }
            }
            if (!player.HoldsWhatWasStored()) ++faults;
        });
    }
    threads.clear();
    return faults == 0;
}

/// A connection from `from` to the server, on its way, or -1. It does not wait for the server, which takes only so
/// many at once into its queue.
int ConnectFrom(const std::string& from, int port) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in local{.sin_family = AF_INET}, remote{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connection >= 0 && bind(connection, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        (connect(connection, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0 || errno == EINPROGRESS))
        return connection;
    if (connection >= 0) close(connection);
    return -1;
}

struct Held {
    int opened = 0, ended = 0;
    // Seconds from connected to ended, of each that the server let hold a thread, rather than closing it at once.
    std::vector<double> lasted;
};

/// How many connections from each of `from` the server's process holds open: those that its threads have taken up,
/// or are about to. (A client may think itself connected long before the server takes it from the kernel.)
std::map<std::string, int> HeldByServer(int pid, const std::vector<std::string>& from) {
    std::map<std::string, std::string> bySocket;  // socket:[inode] to its address
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (state != "01") continue;  // established
        for (const std::string& address : from) {
            in_addr bytes{};
            inet_pton(AF_INET, address.c_str(), &bytes);
            // As the kernel writes it: the address's four bytes in the machine's order, in hexadecimal.
            char written[16];
            std::snprintf(written, sizeof written, "%08X:", bytes.s_addr);
            if (remote.starts_with(written)) bySocket["socket:[" + inode + "]"] = address;
        }
    }
    std::map<std::string, int> held;
    for (const std::string& address : from) held[address] = 0;
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const auto found = bySocket.find(std::filesystem::read_symlink(descriptor.path(), error).string());
        if (found != bySocket.end()) ++held[found->second];
    }
    return held;
}

/// Where the connections held open come from: addresses of their own, each another machine, so that the flood from
/// the first keeps the connections that it holds, and its budget alone turns it away.
std::string HolderAddress(int index) {
    return "127.0.0." + std::to_string(3 + index);
}

/// Until `over`, 200 connections from `from` that each send a byte a second, the start of a handshake that never
/// ends, so as to hold a thread of the server each for as long as they last: more than the server has threads.
/// Those that the server ends are opened again.
Held HoldConnections(const std::string& from, int port, const std::atomic<bool>& over) {
    constexpr size_t kAtOnce = 200;
    // A handshake's record of 16 KiB, of which the server gets a byte a second.
    const std::string record = std::string("\x16\x03\x01\x40\x00", 5) + std::string(16 << 10, '\x01');
    struct Connection {
        int socket;
        std::optional<Clock::time_point> connected;  // once its first byte went out
        size_t sent = 0;
    };
    std::vector<Connection> open;
    Held held;
    while (!over) {
        while (open.size() < kAtOnce) {
            const int connection = ConnectFrom(from, port);
            if (connection < 0) break;
            open.push_back({connection});
            ++held.opened;
        }
        std::erase_if(open, [&](Connection& connection) {
            pollfd ready{.fd = connection.socket, .events = POLLIN};
            char byte = 0;
            const bool reset = poll(&ready, 1, 0) == 1 && recv(connection.socket, &byte, 1, MSG_DONTWAIT) <= 0;
            // One not yet connected, or whose last byte is not yet taken, stays.
            const ssize_t wrote =
                send(connection.socket, &record[connection.sent % record.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote == 1 && connection.sent++ == 0) connection.connected = Clock::now();
            const bool ended = reset || (wrote != 1 && errno != EAGAIN && errno != EWOULDBLOCK);
            if (ended) {
                close(connection.socket);
                ++held.ended;
                const double seconds = connection.connected
                                           ? std::chrono::duration<double>(Clock::now() - *connection.connected).count()
                                           : 0;
                if (seconds >= static_cast<double>(kHandshakeTime.count()) / 2) held.lasted.push_back(seconds);
            }
            return ended;
        });
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (const Connection& connection : open) close(connection.socket);
    return held;
}

/// The harm that anyone may try, sent while players play: each kind must get its refusal, every time.
int Abuse(Settings settings) {
    if (settings.rate <= 0) settings.rate = 200;
    Server server(settings);
    auto players = Players(server, settings.clients);
    if (!Register(players)) throw std::runtime_error("the players cannot register");
    // Two more accounts: one that forges, and one whose password is guessed.
    Player forger(server, settings.clients, kAbuserAddress), guessed(server, settings.clients + 1, kAbuserAddress);
    if (forger.Post("RegisterV2", {{"Newsletter", "0"}}).find("<LOGIN_OK>") == std::string::npos ||
        guessed.Post("RegisterV2", {{"Newsletter", "0"}}).find("<LOGIN_OK>") == std::string::npos)
        throw std::runtime_error("the other accounts cannot register");

    Latencies aloneLogins, aloneUploads, loginsBeside, uploadsBeside;
    bool steady = SteadyLoad(players, settings, aloneLogins, aloneUploads);

    // What no log line may hold: a key, a credential, a text.
    constexpr std::string_view kWrongKey = "WrongKey0123456789abcdef", kSecretText = "SecretTextOfTheSave";
    const std::string campaign = std::string(kSecretText) + std::string(10 << 20, '1');
    std::string manyFields;
    for (int i = 0; i < 100000; ++i) manyFields += "&DataMD5_S" + std::to_string(i) + "=" + SaveChecksum("", kSalt);

    struct Kind {
        const char* name;
        std::string expected;  // the start of its refusal
        int most;              // how many to send, at most
        std::function<std::string(Player&, int)> send;
        // Turned away: told to wait, or hung up on, when the body is too large to read.
        std::atomic<int> sent = 0, refused = 0, turnedAway = 0;
    };
    Kind kinds[] = {
        {"wrong access key", "<ERROR=tCloudErrorAccessKey", 1000000,
         [&](Player& player, int) { return player.Post("LoginV2", {}, kWrongKey); }},
        {"forged checksum", "<ERROR=tCloudErrorChecksum", 1000000,
         [&](Player& player, int) {
             return player.Post("StoreGameSaveV2", {{"DataMD5_gameplay", Md5Hex("forged")},
                                                    {"SaveData_gameplay", std::string(kSecretText)}});
         }},
        {"campaign of 10 MB", "<ERROR=tCloudErrorTooLarge", 1000000,
         [&](Player& player, int) {
             return player.Post("StoreGameSaveV2",
                                {{"DataMD5_Custom_1", SaveChecksum(campaign, kSalt)}, {"SaveData_Custom_1", campaign}});
         }},
        {"form of 100,000 fields", "<ERROR=tCloudErrorTooLarge", 1000000,
         [&](Player& player, int) { return player.Post("StoreGameSaveV2", {}, std::string(kKey) + manyFields); }},
        {"wrong password", "<ERROR=tCloudErrorLogin", 1000,
         [&](Player& player, int n) {
             player.credential = Md5Hex("guess" + std::to_string(n));
             return player.Post("LoginV2", {{"DeviceId", "bench"}});
         }},
    };
    constexpr int kEach = 4;                    // abusers of each kind at once
    constexpr int kHolders = std::size(kinds);  // the --only of the connections held open
    std::atomic<bool> over = false;
    const bool holds = settings.only < 0 || settings.only == kHolders;
    std::vector<std::string> holders;
    for (int h = 0; holds && h < settings.holders; ++h) holders.push_back(HolderAddress(h));
    std::vector<Held> held(holders.size());
    std::string cameBack;
    double cameBackMs = 0;
    std::map<std::string, int> heldByServer;
    const auto holding = Clock::now();
    double heldSeconds = 0;
    {
        std::vector<std::jthread> abusers;
        for (size_t h = 0; h < holders.size(); ++h)
            abusers.emplace_back([&, h] { held[h] = HoldConnections(holders[h], server.port, over); });
        for (Kind& kind : kinds) {
            if (settings.only >= 0 && settings.only != &kind - kinds) continue;
            for (int a = 0; a < kEach; ++a) {
                abusers.emplace_back([&, a] {
                    Player player(server,
                                  &kind == &kinds[1] || &kind == &kinds[2] ? settings.clients
                                  : &kind == &kinds[4]                     ? settings.clients + 1
                                                                           : settings.clients + 2 + a,
                                  kAbuserAddress);
                    while (!over) {
                        const int n = kind.sent++;
                        if (n >= kind.most) return;
                        const std::string reply = kind.send(player, n);
                        if (reply.starts_with(kind.expected)) {
                            ++kind.refused;
                        } else if (reply.starts_with("<ERROR=tCloudErrorAddressWait#") ||
                                   reply.starts_with("HTTP error")) {
                            ++kind.turnedAway;
                        } else if (kind.refused < 5) {
                            std::fprintf(stderr, "%s: %.200s\n", kind.name, reply.c_str());
                        }
                    }
                });
            }
        }
        steady = SteadyLoad(players, settings, loginsBeside, uploadsBeside) && steady;
        // The players above keep their connections, and with them their threads; one that comes back after a while
        // needs a thread that is free.
        if (!holders.empty()) {
            Player back(server, 0);
            // However full the pool, a thread is free for it.
            back.WaitAtMost(2);
            const auto sent = Clock::now();
            cameBack = back.Post("LoginV2", {{"DeviceId", "bench"}});
            cameBackMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            heldByServer = HeldByServer(server.pid, holders);
        }
        heldSeconds = std::chrono::duration<double>(Clock::now() - holding).count();
        over = true;
    }

    // Every refusal is one line of the log, with its key and no secret.
    const std::string log = ReadFile(server.data / "server.log");
    std::vector<std::string> secrets = {std::string(kKey), std::string(kWrongKey), std::string(kSecretText),
                                        forger.credential, guessed.credential,     Md5Hex("guess1")};
    for (const auto& player : players) secrets.push_back(player->credential);
    int leaks = 0;
    for (const std::string& secret : secrets) leaks += log.find(secret) != std::string::npos;
    const auto lines = [&](std::string_view part) {
        int count = 0;
        for (size_t at = 0; (at = log.find(part, at)) != log.npos; ++at) ++count;
        return count;
    };

    bool faults = !steady || leaks > 0;
    int refusals = 0, turnedAway = 0;
    for (Kind& kind : kinds) {
        const int sent = std::min(kind.sent.load(), kind.most);
        std::printf("abuse kind=\"%s\" sent=%d refused=%d turned_away=%d\n", kind.name, sent, kind.refused.load(),
                    kind.turnedAway.load());
        faults |= (sent == 0 && settings.only < 0) || kind.refused + kind.turnedAway != sent;
        refusals += kind.refused;
        turnedAway += kind.turnedAway;
    }
    const int refusalLines = lines(" refused="), throttledLines = lines("throttled client="),
              crowdedLines = lines("crowded client=");
    // Each address holds no more connections than it may, and is said to be crowded once.
    const int most = settings.connections >= 0 ? settings.connections : kConnectionsAtOnce;
    // With every connection ended at its deadline, an address can hold none for a moment, and is said again.
    const int mostSaid = 1 + static_cast<int>(std::ceil(heldSeconds / static_cast<double>(kHandshakeTime.count())));
    // Once they fill nearly every thread, the server makes room by ending theirs before the deadline.
    const bool roomMade = lines("evicted client=") > 0;
    for (size_t h = 0; h < holders.size(); ++h) {
        const int crowded = lines("crowded client=" + holders[h] + " "),
                  slow = lines("slow client=" + holders[h] + " stage=handshake\n"),
                  evicted = lines("evicted client=" + holders[h] + " ");
        std::vector<double>& lasted = held[h].lasted;
        std::ranges::sort(lasted);
        std::printf(
            "abuse kind=\"connections held open\" from=%s opened=%d ended=%d ended_at_deadline=%zu lasted_s=%.1f/%.1f "
            "held_by_server=%d crowded_lines=%d slow_lines=%d evicted_lines=%d\n",
            holders[h].c_str(), held[h].opened, held[h].ended, lasted.size(), Percentile(lasted, 0.5),
            lasted.empty() ? 0.0 : lasted.back(), heldByServer[holders[h]], crowded, slow, evicted);
        const bool said = crowded <= mostSaid && slow <= mostSaid && evicted <= mostSaid &&
                          (roomMade ? evicted >= 1 : (most == 0 || crowded >= 1) && slow >= 1);
        // Those that held a thread let go of it at their deadline, which the server checks four times a second; this
        // client sees it within the second after. (One can wait longer to be taken from the kernel.) Once room is
        // made, they end sooner, and how long those that last that long took is no longer the server's doing.
        const double deadline = static_cast<double>(kHandshakeTime.count()), median = Percentile(lasted, 0.5);
        const bool timely = roomMade || (!lasted.empty() && median >= deadline - 0.5 && median <= deadline + 1.5);
        if ((most > 0 && heldByServer[holders[h]] > most) || !said || !timely) {
            std::fprintf(stderr,
                         "%s held %d connections at the end, of %d, and was said crowded %d times, slow %d and evicted "
                         "%d; %zu were ended after holding a thread, the median after %.1f s\n",
                         holders[h].c_str(), heldByServer[holders[h]], most, crowded, slow, evicted, lasted.size(),
                         median);
            faults = true;
        }
    }
    if (!holders.empty()) {
        std::printf("abuse player_back_ms=%.1f\n", cameBackMs);
        if (cameBack.find("<LOGIN_OK>") == std::string::npos) {
            std::fprintf(stderr, "a player who came back beside them was not served: %.200s\n", cameBack.c_str());
            faults = true;
        }
        if (most > 0 && crowdedLines > mostSaid * static_cast<int>(holders.size())) {
            std::fprintf(stderr, "%d lines said an address crowded, for %zu addresses\n", crowdedLines, holders.size());
            faults = true;
        }
    }
    std::printf(
        "abuse store=%s clients=%d rate=%.0f seconds=%.1f logins_p99_ms=%.1f/%.1f uploads_p99_ms=%.1f/%.1f "
        "logins_p50_ms=%.1f/%.1f uploads_p50_ms=%.1f/%.1f refusal_lines=%d throttled_lines=%d leaks=%d "
        "server_rss_mib=%.1f server_peak_mib=%.1f load=%s\n",
        settings.database.empty() ? "sqlite" : "postgresql", settings.clients, settings.rate, settings.seconds,
        aloneLogins.At(0.99), loginsBeside.At(0.99), aloneUploads.At(0.99), uploadsBeside.At(0.99), aloneLogins.At(0.5),
        loginsBeside.At(0.5), aloneUploads.At(0.5), uploadsBeside.At(0.5), refusalLines, throttledLines, leaks,
        server.Memory().first, server.Memory().second, Load().c_str());
    // A flood that costs the players anything shows first in their medians, which the machine's other work moves far
    // less than their slowest requests.
    for (auto [name, alone, beside] :
         {std::tuple("logins", &aloneLogins, &loginsBeside), std::tuple("uploads", &aloneUploads, &uploadsBeside)}) {
        if (beside->At(0.5) <= 1.5 * alone->At(0.5) + 3) continue;
        std::fprintf(stderr, "the players' %s slowed from a median of %.1f ms to %.1f ms beside the requests\n", name,
                     alone->At(0.5), beside->At(0.5));
        faults = true;
    }
    // What is turned away is not logged: the log says once that the address is.
    if (refusalLines != refusals) {
        std::fprintf(stderr, "%d refusals but %d lines of the log name one\n", refusals, refusalLines);
        faults = true;
    }
    if (settings.refusals != 0 && settings.only != kHolders &&
        (turnedAway == 0 || throttledLines != 1 ||
         log.find(std::string("throttled client=") + kAbuserAddress) == log.npos)) {
        std::fprintf(stderr, "the address that sent them was not turned away once, and alone: %d turned away\n",
                     turnedAway);
        std::istringstream each(log);
        for (std::string line; std::getline(each, line);) {
            if (line.starts_with("throttled")) std::fprintf(stderr, "%s\n", line.c_str());
        }
        faults = true;
    }
    return faults ? 1 : 0;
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
            } else if (arguments[i] == "--kills") {
                settings.kills = std::clamp(std::stoi(value()), 1, 100000);
            } else if (arguments[i] == "--data") {
                settings.data = value();
            } else if (arguments[i] == "--only") {
                settings.only = std::clamp(std::stoi(value()), 0, 5);
            } else if (arguments[i] == "--refusals") {
                settings.refusals = std::clamp(std::stoi(value()), 0, 1000000);
            } else if (arguments[i] == "--holders") {
                settings.holders = std::clamp(std::stoi(value()), 0, 100);
            } else if (arguments[i] == "--connections") {
                settings.connections = std::clamp(std::stoi(value()), 0, 1000000);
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
        if (settings.mode == "kills") return Kills(settings);
        if (settings.mode == "full-disk") return FullDisk(settings);
        if (settings.mode == "abuse") return Abuse(settings);
        if (settings.mode != "logins" && settings.mode != "uploads" && settings.mode != "verify")
            throw std::invalid_argument("the first argument is logins, uploads, verify, kills, full-disk or abuse");
        return Bench(settings);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "dovrask-server-bench: %s\n", fault.what());
        return 2;
    }
}
