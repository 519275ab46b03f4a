/*
 * Keeps one client from using up the server, in three ways: a budget of refused requests, a cap on
 * connections held at once, and deadlines for the parts of a connection. Each class counts by
 * `ClientKey`, so addresses with the same key share their counts, and guards its maps with its own
 * mutex. `Throttle` refills budgets only when it looks at them, with no timer. `Deadlines` expects
 * `Begin` first, then `Shaken` and `Enter` as the connection moves on, and `End` last; between
 * them `Begin` and `EndLate` choose which connections to end.
 */
#include "throttle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include <arpa/inet.h>

namespace dovrask::server {

std::string ClientKey(std::string_view address) {
    std::string text(address);
    std::array<unsigned char, 16> bytes{};
    // Text that does not parse as IPv6, such as a plain IPv4 address, is its own key.
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return text;
    constexpr std::array<unsigned char, 12> kMapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(kMapped.begin(), kMapped.end(), bytes.begin())) {
        std::array<char, INET_ADDRSTRLEN> v4{};
        if (inet_ntop(AF_INET, bytes.data() + 12, v4.data(), v4.size())) return v4.data();
    }
    // Eight bytes of the network, and no dot: no IPv4 address reads so.
    return "v6:" + std::string(reinterpret_cast<const char*>(bytes.data()), 8);
}

// `perSecond` is worked out from the member `most`, which the class declares first and so sets
// first. 120 refusals a minute refill at 2 a second.
Throttle::Throttle(int refusalsAMinute, size_t mostAddresses, Clock clock)
    : most(std::max(0, refusalsAMinute)),
      perSecond(most / 60),
      mostAddresses(std::max<size_t>(1, mostAddresses)),
      clock(std::move(clock)) {}

void Throttle::Refill(Budget& budget, std::chrono::steady_clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - budget.at).count();
    budget.left = std::min(most, budget.left + std::max(0.0, seconds) * perSecond);
    budget.at = now;
    // The mark goes only when the budget is whole, not when a single refusal fits again, so an
    // address hovering around zero is reported once.
    if (budget.left >= most) budget.turnedAway = false;
}

// Walks the whole map, hence the limit of once a second. A whole budget is the same as none, so
// nothing is lost by erasing it.
void Throttle::Sweep(std::chrono::steady_clock::time_point now) {
    if (now - swept < std::chrono::seconds(1)) return;
    swept = now;
    for (auto entry = budgets.begin(); entry != budgets.end();) {
        Refill(entry->second, now);
        entry = entry->second.left >= most ? budgets.erase(entry) : std::next(entry);
    }
}

int Throttle::Wait(std::string_view address) {
    if (most == 0) return 0;
    const auto now = clock();
    const std::scoped_lock lock(guard);
    const auto found = budgets.find(ClientKey(address));
    if (found == budgets.end()) return 0;
    Budget& budget = found->second;
    Refill(budget, now);
    if (budget.left >= 1) {
        if (budget.left >= most) budgets.erase(found);
        return 0;
    }
    // Time until one refusal fits, rounded up and at least a second. At 6 a minute, 0.1 a second,
    // an empty budget gives 10 seconds.
    return std::max(1, static_cast<int>(std::ceil((1 - budget.left) / perSecond)));
}

bool Throttle::Refused(std::string_view address) {
    if (most == 0) return false;
    const auto now = clock();
    const std::string key = ClientKey(address);
    const std::scoped_lock lock(guard);
    auto found = budgets.find(key);
    if (found == budgets.end()) {
        if (budgets.size() >= mostAddresses) Sweep(now);
        // So many addresses at once are no one client's doing: the one that comes after them goes uncounted.
        if (budgets.size() >= mostAddresses) return false;
        // Starts whole; the refusal being counted is taken off below.
        found = budgets.emplace(key, Budget{most, now, false}).first;
    }
    Budget& budget = found->second;
    Refill(budget, now);
    // Stops at zero, so going on while turned away builds up no debt and never makes the wait
    // longer than one refusal's refill. With a budget of 120 spent at once, the 120th refusal
    // leaves 0 and is the one that returns true.
    budget.left = std::max(0.0, budget.left - 1);
    if (budget.left >= 1 || budget.turnedAway) return false;
    budget.turnedAway = true;
    return true;
}

// With `most` 32, the 33rd connection gives `first` and the 34th `closed`. The mark lives in the
// entry, so falling to 31 and crowding again still gives `closed`. A new entry always has room, so
// no entry is left behind with a count of zero.
ConnectionLimit::Outcome ConnectionLimit::Open(std::string_view address) {
    if (most == 0) return Outcome::held;
    const std::string key = ClientKey(address);
    const std::scoped_lock lock(guard);
    Held& entry = held[key];
    if (entry.connections < most) {
        ++entry.connections;
        return Outcome::held;
    }
    return std::exchange(entry.crowded, true) ? Outcome::closed : Outcome::first;
}

// Call it only for connections that `Open` answered with `held`; one for a closed connection would
// take away the count of another that is still open.
void ConnectionLimit::Close(std::string_view address) {
    if (most == 0) return;
    const std::scoped_lock lock(guard);
    const auto found = held.find(ClientKey(address));
    if (found == held.end()) return;
    // Forgotten once it holds none: a crowd that comes back is said again.
    if (--found->second.connections <= 0) held.erase(found);
}

namespace {

// Indexed by the order of `Stage`. The entry for `work` is zero, so callers must rule that stage
// out first, as `EndLate` does.
std::chrono::seconds Deadline(Stage stage) {
    static constexpr std::chrono::seconds kTimes[] = {kHandshakeTime, kHeadTime, kBodyTime, {}, kReplyTime};
    return kTimes[static_cast<int>(stage)];
}

/// Whether the connection waits on its client rather than on the server.
bool Waiting(Stage stage) {
    // A reply is left out although it has a deadline: `EndLate` may end it, but `Begin` never does
    // so to make room.
    return stage == Stage::handshake || stage == Stage::head || stage == Stage::body;
}

}  // namespace

// 512 threads give 448; below 8 threads the eighth rounds to nothing and all must be taken.
Deadlines::Deadlines(int threads, Clock clock)
    : full(static_cast<size_t>(std::max(1, threads - threads / 8))), clock(std::move(clock)) {}

void Deadlines::Set(Watched& connection, Stage stage, std::chrono::steady_clock::time_point now) {
    connection.stage = stage;
    connection.since = now;
}

std::optional<Deadlines::Evicted> Deadlines::Begin(int connection, std::string_view address,
                                                   const std::function<void(int)>& end) {
    Watched entry{std::string(address), ClientKey(address)};
    Set(entry, Stage::handshake, clock());
    const std::scoped_lock lock(guard);
    // A descriptor is only given again once its connection has ended; should that not have been said, it is now.
    if (const auto found = watched.find(connection); found != watched.end()) Forget(found);
    Client& client = clients[entry.key];
    ++client.connections;
    ++client.held;
    ++held;
    watched.emplace(connection, std::move(entry));
    // The new connection is already counted, so with `full` 448 it is the 448th that sets off the
    // search.
    if (held < full) return std::nullopt;

    // Of the clients that hold more than a few, the one that holds the most, and of its connections that wait on it
    // the one that has waited longest.
    std::unordered_map<int, Watched>::iterator chosen = watched.end();
    // Starting at the limit means that only a client holding 9 or more can be chosen. The tie rule
    // needs a connection chosen already, so holding exactly 8 never qualifies.
    int most = kFewConnections;
    for (auto each = watched.begin(); each != watched.end(); ++each) {
        const Watched& other = each->second;
        if (each->first == connection || other.ended || !Waiting(other.stage)) continue;
        const int holds = clients[other.key].held;
        if (holds > most || (holds == most && chosen != watched.end() && other.since < chosen->second.since)) {
            chosen = each;
            most = holds;
        }
    }
    if (chosen == watched.end()) return std::nullopt;
    // Called with `guard` locked, so `end` must not call back into this object. The entry stays in
    // `watched`, marked as ended, until `End` removes it.
    end(chosen->first);
    Ended(chosen->second);
    if (std::exchange(clients[chosen->second.key].evicted, true)) return std::nullopt;
    // `most` was read before `Ended` lowered the count, so it includes the connection just ended.
    return Evicted{chosen->second.address, most};
}

void Deadlines::Shaken(int connection) {
    const auto now = clock();
    const std::scoped_lock lock(guard);
    const auto found = watched.find(connection);
    // Only a connection still in its handshake moves on, so repeating handshakes cannot restart
    // the time for the head.
    if (found != watched.end() && found->second.stage == Stage::handshake) Set(found->second, Stage::head, now);
}

void Deadlines::Enter(int connection, Stage stage) {
    const auto now = clock();
    const std::scoped_lock lock(guard);
    if (const auto found = watched.find(connection); found != watched.end()) Set(found->second, stage, now);
}

// Lowers `held` but not `connections`, which lasts until `Forget`. Callers skip entries already
// marked, or the counts would drop twice.
void Deadlines::Ended(Watched& connection) {
    connection.ended = true;
    --clients[connection.key].held;
    --held;
}

void Deadlines::Forget(std::unordered_map<int, Watched>::iterator connection) {
    const auto client = clients.find(connection->second.key);
    // A connection that was ended early has already been taken off both `held` counts.
    if (!connection->second.ended) {
        --held;
        if (client != clients.end()) --client->second.held;
    }
    // Forgotten once it holds none, as for the count of connections.
    if (client != clients.end() && --client->second.connections <= 0) clients.erase(client);
    watched.erase(connection);
}

void Deadlines::End(int connection) {
    const std::scoped_lock lock(guard);
    if (const auto found = watched.find(connection); found != watched.end()) Forget(found);
}

std::vector<Deadlines::Late> Deadlines::EndLate(const std::function<void(int)>& end) {
    const auto now = clock();
    std::vector<Late> late;
    const std::scoped_lock lock(guard);
    for (auto& [connection, entry] : watched) {
        // A connection exactly at its deadline is late: a head begun at second 0 is ended from
        // second 10 on. Those already ended are passed over, so `end` runs once for each.
        if (entry.ended || entry.stage == Stage::work || now < entry.since + Deadline(entry.stage)) continue;
        end(connection);
        Ended(entry);
        // The mark is kept with the client, so of several late connections from one client only
        // the first is listed, though all are ended.
        if (!std::exchange(clients[entry.key].late, true)) late.push_back({entry.address, entry.stage});
    }
    return late;
}

std::string_view StageName(Stage stage) {
    // In the order of `Stage`, which serves as the index; a new stage needs its place here and in
    // `Deadline`.
    static constexpr std::string_view kNames[] = {"handshake", "head", "body", "work", "reply"};
    return kNames[static_cast<int>(stage)];
}

}  // namespace dovrask::server
