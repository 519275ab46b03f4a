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

}  // namespace
}  // namespace dovrask::server
