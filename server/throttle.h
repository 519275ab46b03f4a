#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dovrask::server {

/// Refused requests that one client address may send in a minute before it is turned away, unless told otherwise.
inline constexpr int kRefusalsAMinute = 120;

/// How many refused requests each client address may send. Its budget refills over a minute; an address that has
/// spent it is turned away, until one more refusal fits, before its requests cost anything but reading their head.
/// A player who is refused now and then never comes near it.
class Throttle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// `refusalsAMinute` 0 turns nobody away. At most `mostAddresses` are remembered at once.
    explicit Throttle(int refusalsAMinute, size_t mostAddresses = 65536, Clock clock = std::chrono::steady_clock::now);

    /// 0 when the address may send; else the whole seconds until it may again.
    int Wait(std::string_view address);
    /// Counts a refusal against the address. True for the one that spends its budget, and only once until the budget
    /// is whole again, so that the log says once that the address is turned away.
    bool Refused(std::string_view address);

private:
    struct Budget {
        double left = 0;  // refusals that it may still send
        std::chrono::steady_clock::time_point at;
        bool turnedAway = false;
    };
    /// The budget as it is now, refilled since it was last spent.
    void Refill(Budget& budget, std::chrono::steady_clock::time_point now) const;
    /// Forgets the addresses whose budget is whole again, at most once a second.
    void Sweep(std::chrono::steady_clock::time_point now);

    const double most;       // a whole budget
    const double perSecond;  // what it refills at
    const size_t mostAddresses;
    const Clock clock;
    std::mutex guard;
    std::unordered_map<std::string, Budget> budgets;
    std::chrono::steady_clock::time_point swept;
};

/// Threads that the server serves its connections on. Each connection holds one while it lasts, and one that waits
/// costs little.
inline constexpr int kThreads = 512;

/// Connections that one client address may hold at once, unless told otherwise. Each holds one of the server's
/// threads while it lasts; a game holds a few at most, and this is a sixteenth of the threads.
inline constexpr int kConnectionsAtOnce = 32;

/// How many connections each client address holds at once. One that holds as many as it may has its next ones
/// closed before they cost anything, so that no one address can take every thread.
class ConnectionLimit {
public:
    /// `most` 0 limits nobody.
    explicit ConnectionLimit(int most) : most(std::max(0, most)) {}

    enum class Outcome {
        held,    // counted, until `Close`
        closed,  // over the limit, and not counted
        first,   // closed too, the first since the address held none, for the log to say once
    };
    Outcome Open(std::string_view address);
    /// For each connection that `Open` held, once it ends.
    void Close(std::string_view address);

private:
    struct Held {
        int connections = 0;
        bool crowded = false;  // said so in the log
    };
    const int most;
    std::mutex guard;
    std::unordered_map<std::string, Held> held;
};

/// Each part of a connection that its client controls, in the order that they come. The server's own work on a
/// request has no deadline.
enum class Stage { handshake, head, body, work, reply };

/// How long a client may take over each part, from its start: a handshake on the slowest line takes a second or two,
/// and the largest campaign that the server takes, 2 MiB, goes up in 30 seconds at 70 KiB a second. A reply may carry
/// every save of a player, the login's, and has as long as the game waits for any request.
inline constexpr std::chrono::seconds kHandshakeTime{10}, kHeadTime{10}, kBodyTime{30}, kReplyTime{60};

/// Connections that a client address may hold and never be the one ended to make room for another's: a game holds a
/// few at most, and a household behind one address a few games.
inline constexpr int kFewConnections = 8;

/// The deadline of each connection: one that a client keeps open past it, a byte at a time, is ended, so that no
/// client holds a thread of the server for longer than its deadlines add up to. And once nearly every thread holds a
/// connection, each new one is given room by ending one that waits on the client that holds the most, so that however
/// many clients trickle, a player who comes along finds a thread free.
class Deadlines {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// `threads` that the server serves its connections on.
    explicit Deadlines(int threads, Clock clock = std::chrono::steady_clock::now);

    struct Evicted {
        std::string address;
        int connections = 0;  // that its client held
    };
    /// A connection's handshake has begun: `connection` is its descriptor, `address` its client's. Once the
    /// connections held come within an eighth of the threads, ends one with `end` to make room, as `EndLate` does:
    /// of the client that holds the most, unless that holds only a few, the one that has waited longest on its client
    /// in the part it is in; never one that the server works on or replies to. Gives that client the first time that
    /// one of its connections is ended so, and again only once it has held none.
    std::optional<Evicted> Begin(int connection, std::string_view address, const std::function<void(int)>& end);
    /// From the handshake to the head of its first request. A handshake later on the same connection changes nothing.
    void Shaken(int connection);
    /// It has come to `stage`, whose time starts now.
    void Enter(int connection, Stage stage);
    /// For each connection that `Begin` watched, once it ends and before its descriptor is closed.
    void End(int connection);

    struct Late {
        std::string address;
        Stage stage;
    };
    /// Ends each connection past its deadline with `end`, called while none can end otherwise, so that its
    /// descriptor is still its own. Gives an address the first time that one of its connections is ended so, and
    /// again only once it has held none.
    std::vector<Late> EndLate(const std::function<void(int)>& end);

private:
    struct Watched {
        std::string address, key;  // its client's, and that as `ClientKey` gives it
        Stage stage = Stage::handshake;
        std::chrono::steady_clock::time_point since;  // when that part began
        bool ended = false;
    };
    struct Client {
        int connections = 0;  // watched, until `End`
        int held = 0;         // of them, not yet ended
        bool late = false;    // said so
        bool evicted = false;
    };
    void Set(Watched& connection, Stage stage, std::chrono::steady_clock::time_point now);
    /// Marks it ended, once `end` has been called on it.
    void Ended(Watched& connection);
    void Forget(std::unordered_map<int, Watched>::iterator connection);

    const size_t full;  // connections held from which each new one is given room
    const Clock clock;
    std::mutex guard;
    std::unordered_map<int, Watched> watched;
    std::unordered_map<std::string, Client> clients;
    size_t held = 0;  // connections watched and not yet ended
};

/// A stage's name, as the log writes it.
std::string_view StageName(Stage stage);

/// What one client's budget is kept under: an IPv4 address as it is, an IPv6 one by its first 64 bits, the part that a
/// home network is given whole (an IPv4 address written as IPv6 counts as the IPv4 one).
std::string ClientKey(std::string_view address);

}  // namespace dovrask::server
