#include "front.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "form.h"
#include "throttle.h"
#include "translate.h"

namespace dovrask::server {
namespace {

using Clock = std::chrono::steady_clock;

/// Largest body that a client who is turned away is still read to its end, so that its game gets our reply on a
/// connection that stays open; a larger one is not read at all.
constexpr size_t kLargestTurnedAway = 64 << 10;
constexpr auto kTurnedAwayPause = std::chrono::seconds(1);
constexpr auto kSilence = std::chrono::seconds(5);

std::mutex logLock;

void Log(const std::string& action, std::uint32_t account, int status, Clock::time_point start,
         const std::string& refusal) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const std::scoped_lock lock(logLock);
    std::printf("%s account=%u status=%d ms=%lld%s%s\n", action.c_str(), account, status, static_cast<long long>(ms),
                refusal.empty() ? "" : " refused=", refusal.c_str());
    std::fflush(stdout);
}

/// Once for each time that an address spends its budget of refusals: what it sends is no longer logged until the
/// budget is whole again, so that a flood of requests is not a flood of lines too.
void LogTurnedAway(const std::string& address, int refusalsAMinute) {
    const std::scoped_lock lock(logLock);
    std::printf("throttled client=%s refusals_a_minute=%d\n", address.c_str(), refusalsAMinute);
    std::fflush(stdout);
}

/// The length of the body that follows the head, or none when it is sent in chunks of unknown number.
std::optional<std::uint64_t> BodyLength(const httplib::Request& request) {
    if (request.has_header("Transfer-Encoding")) return std::nullopt;
    return request.get_header_value<std::uint64_t>("Content-Length");
}

/// Ends a connection at once, without reading what is left of it. Shutting the socket down would not do: what the
/// client sent on would still be read, as the head of a request. So the connection is reset and its descriptor given
/// a socket that was never connected, on which every read and write fails, until the server's own loop closes it as
/// it closes every other.
void HangUp(int connection) {
    const int unconnected = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0 || unconnected < 0) return;
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    dup2(unconnected, connection);
    close(unconnected);
}

/// The client's address of a connection, written as a request's, or "" when it cannot be had.
std::string PeerAddress(int connection) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    std::array<char, NI_MAXHOST> host{};
    if (getpeername(connection, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host.data(), host.size(), nullptr, 0, NI_NUMERICHOST) !=
            0)
        return "";
    return host.data();
}

/// Ends a connection whose handshake has begun, or one that is past its deadline, from any thread: a wait on it ends
/// at once, each read from now on finds the end of what the client sent, each write fails, and closing it resets it.
/// Its thread is free as soon as what it was reading or writing has failed. (A socket that was never connected, as
/// `HangUp` gives, would not do here: a handshake takes it for one that is not ready yet, and tries again for ever.)
void Refuse(int connection) {
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    shutdown(connection, SHUT_RDWR);
}

/// Once when a connection of an address is ended for taking too long, and again only once it has held none.
void LogSlow(const std::string& address, Stage stage) {
    const std::scoped_lock lock(logLock);
    std::printf("slow client=%s stage=%.*s\n", address.c_str(), static_cast<int>(StageName(stage).size()),
                StageName(stage).data());
    std::fflush(stdout);
}

/// Once when an address begins to hold as many connections as it may, as for the budget of refusals.
void LogCrowded(const std::string& address, int connectionsAtOnce) {
    const std::scoped_lock lock(logLock);
    std::printf("crowded client=%s connections_at_once=%d\n", address.c_str(), connectionsAtOnce);
    std::fflush(stdout);
}

/// Once when a connection of the address that holds the most is ended to make room for another's, as for the others.
void LogEvicted(const Deadlines::Evicted& evicted) {
    const std::scoped_lock lock(logLock);
    std::printf("evicted client=%s connections_held=%d\n", evicted.address.c_str(), evicted.connections);
    std::fflush(stdout);
}

/// A connection's place in the count of its client's and its deadlines, kept with its TLS session and given up as
/// that is freed, before its descriptor is closed.
struct HeldConnection {
    ConnectionLimit& limit;
    Deadlines& deadlines;
    int connection;
    std::string address;
    ~HeldConnection() {
        limit.Close(address);
        deadlines.End(connection);
    }
};

int HeldIndex() {
    static const int index = SSL_get_ex_new_index(
        0, nullptr, nullptr, nullptr,
        [](void*, void* held, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<HeldConnection*>(held); });
    return index;
}

/// Where the TLS context keeps its server, for the count of connections.
int ServerIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

}  // namespace

struct Front::Server {
    Server(const Certificate& certificate, FrontSettings settings)
        : connections(settings.connectionsAtOnce),
          deadlines(kThreads),
          https(certificate.certificate.c_str(), certificate.key.c_str()),
          settings(std::move(settings)),
          throttle(this->settings.refusalsAMinute) {
        // Each connection is counted against its client as its handshake begins, before a byte of it is read, and
        // one over the limit ends there; the threads that it would have held are free at once.
        SSL_CTX* context = https.ssl_context();
        if (!context) return;
        SSL_CTX_set_ex_data(context, ServerIndex(), this);
        SSL_CTX_set_info_callback(context, [](const SSL* ssl, int where, int) {
            // The session is ours to note our count in: the callback is only given it to read.
            SSL* session = const_cast<SSL*>(ssl);
            auto* server = static_cast<Server*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(session), ServerIndex()));
            if ((where & SSL_CB_HANDSHAKE_DONE) != 0) server->deadlines.Shaken(SSL_get_fd(session));
            if ((where & SSL_CB_HANDSHAKE_START) == 0 || SSL_get_ex_data(session, HeldIndex())) return;
            server->Opened(session);
        });
        // Each connection past its deadline is ended, four times a second.
        watchdog = std::jthread([this](const std::stop_token& stop) {
            std::mutex sleeping;
            std::condition_variable_any wake;
            for (std::unique_lock lock(sleeping); !stop.stop_requested();) {
                wake.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
                for (const Deadlines::Late& late : deadlines.EndLate(Refuse)) LogSlow(late.address, late.stage);
            }
        });
    }

    /// Where a request's connection has come to.
    void Enter(const httplib::Request& request, Stage stage) {
        if (request.ssl) deadlines.Enter(SSL_get_fd(request.ssl), stage);
    }

    /// Counts a connection against its client, or ends it when the client holds as many as it may. When nearly
    /// every thread holds one, another that waits on the client that holds the most is ended to make room.
    void Opened(SSL* session) {
        const int connection = SSL_get_fd(session);
        std::string address = PeerAddress(connection);
        if (address.empty()) return;
        switch (connections.Open(address)) {
            case ConnectionLimit::Outcome::held: {
                const std::optional<Deadlines::Evicted> evicted = deadlines.Begin(connection, address, Refuse);
                // The session owns it from now on.
                auto* held = new HeldConnection{connections, deadlines, connection, std::move(address)};
                if (SSL_set_ex_data(session, HeldIndex(), held) != 1) delete held;
                if (evicted) LogEvicted(*evicted);
                return;
            }
            case ConnectionLimit::Outcome::first: LogCrowded(address, settings.connectionsAtOnce); [[fallthrough]];
            case ConnectionLimit::Outcome::closed: Refuse(connection);
        }
    }

    /// Counts a refusal against the client, and says so once when it is turned away.
    void Refused(const httplib::Request& request) {
        if (!request.remote_addr.empty() && throttle.Refused(request.remote_addr))
            LogTurnedAway(request.remote_addr, settings.refusalsAMinute);
    }

    /// Whether the client has spent its budget of refusals. If so, it waits a moment and is told how many seconds
    /// are left until it may send again: the endpoint's form with a refusal that the game shows, anything else with
    /// the status 429. A body too large to read cheaply is not read at all, and the connection ends.
    bool TurnedAway(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader* reader) {
        const int wait = throttle.Wait(request.remote_addr);
        if (wait == 0) return false;
        // A client that sends again as soon as it is answered then sends once a second on each connection.
        std::this_thread::sleep_for(kTurnedAwayPause);
        const std::optional<std::uint64_t> length = BodyLength(request);
        if (length != 0 && (!reader || length.value_or(kLargestForm) > kLargestTurnedAway)) {
            HangUp(request.ssl ? SSL_get_fd(request.ssl) : -1);
        } else if (reader) {
            (*reader)([](const char*, size_t) { return true; });
            response.set_content("<ERROR=tCloudErrorAddressWait#" + std::to_string(wait) + ">",
                                 "text/plain; charset=utf-8");
        } else {
            response.status = 429;
            response.set_header("Retry-After", std::to_string(wait));
        }
        return true;
    }

    // Before the server, whose connections give up their places in them as they end.
    ConnectionLimit connections;
    Deadlines deadlines;
    httplib::SSLServer https;
    FrontSettings settings;
    Throttle throttle;
    std::jthread watchdog;
};

Front::Front(Actions& actions, const Content& content, const Certificate& certificate, FrontSettings settings)
    : server(std::make_unique<Server>(certificate, std::move(settings))) {
    httplib::SSLServer& https = server->https;
    // Past the form limit the body is read and dropped, so that the game gets our refusal; far past it, we hang up.
    https.set_payload_max_length(kLargestForm * 2);
    // Each open connection holds a thread while it lasts, so there are enough for many players at once. A connection
    // waits for a thread before it can be counted, so the deadlines keep an eighth of them free, whoever else holds
    // the rest: a player never waits behind those that the others open. An idle one closes soon, so that a server
    // told to stop is gone at once.
    https.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One silent that long, in its handshake or within a request, lets go of its thread.
    https.set_read_timeout(kSilence);
    https.set_write_timeout(kSilence);
    https.set_keep_alive_max_count(1000);
    https.set_keep_alive_timeout(1);
    // A reply goes out in more than one write: waiting to join them would cost each request tens of milliseconds.
    https.set_tcp_nodelay(true);

    https.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // The head is read; what the server takes over it has no deadline, the body that follows its own.
        server->Enter(request, Stage::work);
        if (server->settings.slow > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(server->settings.slow));
        // The endpoint fails and turns away its own forms, once it has read them, so that what is left of a body is
        // never read as the next request. The error handler logs what fails.
        const bool form = request.method == "POST" && request.path == "/Game/Server.php";
        if (server->settings.fail && !form) {
            response.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!form && server->TurnedAway(request, response, nullptr)) return httplib::Server::HandlerResponse::Handled;
        server->Enter(request, Stage::body);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A reply goes out at the client's pace, and the head of the next request comes at it too.
    https.set_post_routing_handler(
        [this](const httplib::Request& request, httplib::Response&) { server->Enter(request, Stage::reply); });
    https.set_logger(
        [this](const httplib::Request& request, const httplib::Response&) { server->Enter(request, Stage::head); });

    https.Post("/Game/Server.php", [this, &actions](const httplib::Request& request, httplib::Response& response,
                                                    const httplib::ContentReader& reader) {
        const auto start = Clock::now();
        if (server->TurnedAway(request, response, &reader)) return;
        if (server->settings.fail) {
            reader([](const char*, size_t) { return true; });
            response.status = 503;
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool whole = reader([&](const char* data, size_t length) {
            if (body.size() + length > kLargestForm) tooLarge = true;
            if (!tooLarge) body.append(data, length);
            return true;
        });
        server->Enter(request, Stage::work);
        // A body cut short is a broken request: nothing of it is taken. The error handler counts and logs it.
        if (!whole) {
            response.status = 400;
            return;
        }
        Outcome outcome;
        if (tooLarge || static_cast<size_t>(std::ranges::count(body, '&')) >= kMostFields) {
            outcome = {"<ERROR=tCloudErrorTooLarge>", "-", 0, "tCloudErrorTooLarge"};
        } else if (const std::optional<Form> form = Form::Parse(body)) {
            outcome = actions.Handle(*form, request.remote_addr);
        } else {
            outcome = {"<ERROR=" + std::string(kBadRequest) + ">", "-", 0, std::string(kBadRequest)};
        }
        response.set_content(outcome.body, "text/plain; charset=utf-8");
        // The server's own failure is no fault of the client's.
        if (!outcome.refusal.empty() && outcome.refusal != "tCloudErrorStorage") server->Refused(request);
        Log(outcome.action, outcome.account, 200, start, outcome.refusal);
    });

    https.Get(R"(/Dovrask/([^/]+)/([^/]+))", [&content](const httplib::Request& request, httplib::Response& response) {
        const auto start = Clock::now();
        const std::string name = request.matches[2];
        if (const std::optional<std::string> file = content.Get(request.matches[1].str(), name)) {
            response.set_content(*file, Content::TypeOf(name));
        } else {
            response.status = 404;
        }
        // A name that is not a file's could hold anything, a line break included.
        Log("GET " + (response.status == 404 ? std::string("-") : name), 0,
            response.status == -1 ? 200 : response.status, start, "");
    });

    const auto translate = [](const httplib::Request& request, httplib::Response& response) {
        const auto start = Clock::now();
        const std::string text = request.get_param_value("q");
        response.set_content(
            TranslationReply(Translate(text, request.get_param_value("sl"), request.get_param_value("tl"))),
            "application/json; charset=utf-8");
        Log("translate", 0, 200, start, "");
    };
    https.Get("/translate_a/single", translate);
    https.Post("/translate_a/single", translate);

    https.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // A client that is turned away was logged once, when it began.
        if (response.status == 429) return;
        if (response.status != 404 && response.status != 503) server->Refused(request);
        if (response.status != 404 || !request.path.starts_with("/Dovrask/"))
            Log("-", 0, response.status, Clock::now(), "");
    });
}

Front::~Front() = default;

int Front::Bind() {
    httplib::SSLServer& https = server->https;
    if (!https.is_valid()) return 0;
    if (server->settings.port == 0) return https.bind_to_any_port(server->settings.host);
    return https.bind_to_port(server->settings.host, server->settings.port) ? server->settings.port : 0;
}

void Front::Serve() {
    server->https.listen_after_bind();
}

void Front::Stop() {
    server->https.stop();
}

}  // namespace dovrask::server
