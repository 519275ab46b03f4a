#include "throttle.h"

#include <gmock/gmock.h>

namespace dovrask::server {
namespace {

using namespace std::chrono_literals;

struct ThrottleTest : testing::Test {
    Throttle::Clock clock = [this] { return now; };
    std::chrono::steady_clock::time_point now;
};

TEST_F(ThrottleTest, ABudgetIsSpentRefilledAndSaidSpentOnce) {
    Throttle throttle(60, 65536, clock);  // refilled at one a second
    for (int i = 1; i < 60; ++i) ASSERT_FALSE(throttle.Refused("10.0.0.1")) << i;
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 0);
    EXPECT_TRUE(throttle.Refused("10.0.0.1"));
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 1);
    EXPECT_EQ(throttle.Wait("10.0.0.2"), 0);

    // What gets through as the budget refills is refused again, without saying so again.
    now += 1s;
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 0);
    EXPECT_FALSE(throttle.Refused("10.0.0.1"));
    EXPECT_FALSE(throttle.Refused("10.0.0.1"));
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 1);
    now += 500ms;
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 1);

    // Once whole again, spending it is said again.
    now += 60s;
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 0);
    for (int i = 1; i < 60; ++i) ASSERT_FALSE(throttle.Refused("10.0.0.1")) << i;
    EXPECT_TRUE(throttle.Refused("10.0.0.1"));

    Throttle nobody(0, 65536, clock);
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(nobody.Refused("10.0.0.1"));
    EXPECT_EQ(nobody.Wait("10.0.0.1"), 0);
}

TEST_F(ThrottleTest, AddressesCountByTheirNetworkAndSoManyAreRememberedAtMost) {
    EXPECT_EQ(ClientKey("2001:db8:1:2::1"), ClientKey("2001:db8:1:2:ffff::7"));
    EXPECT_NE(ClientKey("2001:db8:1:2::1"), ClientKey("2001:db8:1:3::1"));
    EXPECT_EQ(ClientKey("::ffff:10.0.0.1"), "10.0.0.1");
    EXPECT_NE(ClientKey("10.0.0.1"), ClientKey("10.0.0.2"));

    Throttle throttle(1, 2, clock);
    EXPECT_TRUE(throttle.Refused("2001:db8:1:2::1"));
    EXPECT_EQ(throttle.Wait("2001:db8:1:2::99"), 60);
    EXPECT_TRUE(throttle.Refused("10.0.0.1"));
    // A third, while the two are turned away, goes uncounted rather than setting either free.
    now += 2s;
    EXPECT_FALSE(throttle.Refused("10.0.0.3"));
    EXPECT_EQ(throttle.Wait("10.0.0.3"), 0);
    EXPECT_GT(throttle.Wait("10.0.0.1"), 0);
    // Budgets that are whole again make room.
    now += 60s;
    EXPECT_TRUE(throttle.Refused("10.0.0.3"));
}

TEST(ConnectionLimit, AnAddressHoldsSoManyAtOnceAndIsSaidCrowdedOnceUntilItHoldsNone) {
    using enum ConnectionLimit::Outcome;
    ConnectionLimit limit(2);
    EXPECT_EQ(limit.Open("2001:db8:1:2::1"), held);
    EXPECT_EQ(limit.Open("2001:db8:1:2::2"), held);
    EXPECT_EQ(limit.Open("2001:db8:1:2::3"), first);
    EXPECT_EQ(limit.Open("2001:db8:1:2::1"), closed);
    EXPECT_EQ(limit.Open("2001:db8:1:3::1"), held);

    // A place given up is taken again, and the crowd is not said anew while the address holds any.
    limit.Close("2001:db8:1:2::2");
    EXPECT_EQ(limit.Open("2001:db8:1:2::9"), held);
    EXPECT_EQ(limit.Open("2001:db8:1:2::9"), closed);
    limit.Close("2001:db8:1:2::1");
    limit.Close("2001:db8:1:2::9");
    EXPECT_EQ(limit.Open("2001:db8:1:2::1"), held);
    EXPECT_EQ(limit.Open("2001:db8:1:2::1"), held);
    EXPECT_EQ(limit.Open("2001:db8:1:2::1"), first);

    ConnectionLimit nobody(0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(nobody.Open("10.0.0.1"), held);
}

TEST_F(ThrottleTest, EachPartOfAConnectionThatItsClientControlsEndsAtItsDeadline) {
    Deadlines deadlines(kThreads, clock);
    std::vector<int> ended;
    const auto end = [&](int connection) { ended.push_back(connection); };
    const auto late = [&] {
        std::vector<std::string> said;
        for (const Deadlines::Late& each : deadlines.EndLate(end))
            said.push_back(each.address + " " + std::string(StageName(each.stage)));
        return said;
    };
    using testing::ElementsAre;
    using testing::IsEmpty;

    // 1 never finishes its handshake; 2 sends the head of its request slowly; 3 its body; 4 waits on the server's
    // own work, and then takes its reply slowly. 5 is of the same network as 1, and 6 of another.
    for (int connection = 1; connection <= 6; ++connection)
        deadlines.Begin(connection,
                        connection == 5   ? "2001:db8:1:2::5"
                        : connection == 6 ? "2001:db8:1:3::1"
                                          : "2001:db8:1:2::1",
                        end);
    now += 1s;
    for (int connection = 2; connection <= 6; ++connection) deadlines.Shaken(connection);
    now += 4s;
    deadlines.Enter(3, Stage::body);
    deadlines.Enter(4, Stage::work);
    deadlines.Enter(5, Stage::body);
    deadlines.Enter(6, Stage::body);
    // A handshake later on, as TLS may have, does not start the head again.
    now += 4s;
    deadlines.Shaken(2);
    EXPECT_THAT(late(), IsEmpty());

    now += 1s;
    EXPECT_THAT(late(), ElementsAre("2001:db8:1:2::1 handshake"));
    EXPECT_THAT(ended, ElementsAre(1));
    now += 1s;
    EXPECT_THAT(late(), IsEmpty());  // one line for the address, however many of its connections end
    EXPECT_THAT(ended, ElementsAre(1, 2));

    // The server's own work takes as long as it takes; its reply goes out at the client's pace.
    now += 1h;
    deadlines.Enter(4, Stage::reply);
    EXPECT_THAT(late(), ElementsAre("2001:db8:1:3::1 body"));
    EXPECT_THAT(ended, testing::UnorderedElementsAre(1, 2, 3, 5, 6));
    now += kReplyTime - 1s;
    EXPECT_THAT(late(), IsEmpty());
    now += 1s;
    EXPECT_THAT(late(), IsEmpty());
    EXPECT_EQ(ended.size(), 6u);

    // Once its network holds none, it is said again.
    for (int connection = 1; connection <= 6; ++connection) deadlines.End(connection);
    deadlines.Begin(1, "2001:db8:1:2::9", end);
    now += kHandshakeTime;
    EXPECT_THAT(late(), ElementsAre("2001:db8:1:2::9 handshake"));
}

TEST_F(ThrottleTest, NearlyFullTheClientThatHoldsTheMostLosesItsLongestWait) {
    Deadlines deadlines(32, clock);  // room is made from 28 connections held
    std::vector<int> ended;
    const auto end = [&](int connection) { ended.push_back(connection); };
    std::vector<std::string> said;
    const auto begin = [&](int connection, const std::string& address) {
        if (const auto evicted = deadlines.Begin(connection, address, end))
            said.push_back(evicted->address + " " + std::to_string(evicted->connections));
    };
    using testing::ElementsAre;

    // 10.0.0.2 holds a few, and 10.0.0.4 holds 9, all in their handshakes from the start; 10.0.0.1 holds 11, of which
    // the server works on 10 and replies on 11 from the start too, and of the rest 15 is still in its handshake, and
    // the others have sent it since.
    for (int connection = 1; connection <= 3; ++connection) begin(connection, "10.0.0.2");
    for (int connection = 30; connection <= 38; ++connection) begin(connection, "10.0.0.4");
    begin(10, "10.0.0.1");
    begin(11, "10.0.0.1");
    deadlines.Enter(10, Stage::work);
    deadlines.Enter(11, Stage::reply);
    now += 1s;
    for (int connection = 12; connection <= 20; ++connection) begin(connection, "10.0.0.1");
    now += 1s;
    for (int connection = 12; connection <= 20; ++connection) {
        if (connection != 15) deadlines.Shaken(connection);
    }
    // Players, one connection each, until room is made.
    now += 1s;
    for (int connection = 40; connection <= 44; ++connection) begin(connection, "10.0.1." + std::to_string(connection));
    EXPECT_THAT(ended, ElementsAre(15));
    EXPECT_THAT(said, ElementsAre("10.0.0.1 11"));

    // From then on each new one ends another, of whichever holds the most, until none holds more than a few; what
    // was ended counts no longer.
    for (int connection = 45; connection <= 60; ++connection) begin(connection, "10.0.1." + std::to_string(connection));
    ASSERT_EQ(ended.size(), 4u);
    EXPECT_EQ(std::ranges::count_if(ended, [](int c) { return c >= 12 && c <= 20; }), 3);
    EXPECT_EQ(std::ranges::count_if(ended, [](int c) { return c >= 30 && c <= 38; }), 1);
    EXPECT_THAT(said, ElementsAre("10.0.0.1 11", "10.0.0.4 9"));

    // Those ended let go of their threads; a client that comes back after holding none is said again.
    for (int connection : ended) deadlines.End(connection);
    for (int connection = 30; connection <= 38; ++connection) deadlines.End(connection);
    for (int connection = 30; connection <= 38; ++connection) begin(connection, "10.0.0.4");
    EXPECT_THAT(said, ElementsAre("10.0.0.1 11", "10.0.0.4 9", "10.0.0.4 9"));
}

}  // namespace
}  // namespace dovrask::server
