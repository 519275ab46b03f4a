/*
 * Pins down the basics that the rest of the engine builds on: rotations and parenting, strict
 * parsing, seeded draws, curves, the calendar, and work handed from other threads to the main one.
 * Most cases call plain functions. The clock and event cases also step frames, since set time and
 * posted work move on only with them. Random and Clock are global, so the cases that use them set
 * them first.
 */
#include <thread>

#include "engine/core/encoding.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/clock.h"
#include "engine/platform/service_events.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;

TEST(Space, IsLeftHandedAndAnglesReadBack) {
    EXPECT_THAT(Euler(0, 90, 0) * kForward, IsNear(kRight));
    EXPECT_THAT(Euler(90, 0, 0) * kForward, IsNear(kDown));
    // Angles are read back from 0 up to 360, so -30 returns as 330 and -45 as 315.
    EXPECT_THAT(EulerAngles(Euler(-30, 200, -45)), IsNear({330, 200, 315}));
    EXPECT_THAT(EulerAngles(Euler(0, 123, 0)), IsNear({0, 123, 0}));
    // Looking straight down, yaw and roll turn about the same line; the whole turn must come back
    // as yaw. Precision is poor there, hence the wider tolerance.
    EXPECT_THAT(EulerAngles(Euler(90, 40, 0)), IsNear({90, 40, 0}, 0.1f));
    for (const Vec3& direction : {kUp, kDown, -kForward, Normalized(Vec3(1, 2, 3))}) {
        EXPECT_THAT(LookRotation(direction) * kForward, IsNear(direction));
    }
    // Too short to have a usable direction, so the result is zero and not magnified rounding
    // noise.
    EXPECT_EQ(Normalized(Vec3(0.000001f)), Vec3(0));
}

TEST(Space, ReparentingKeepsTheWorldPlacement) {
    Object& child = Stage(
        "[{name: Child, at: [1, 2, 3], rotation: [0, 30, 0]}, {name: Parent, at: [5], rotation: [20, 90, 0], scale: "
        "2}]");
    child.SetParent(Scene::Find("Parent"));
    // A zero direction points nowhere and must leave the rotation alone, which the check of
    // Forward would show.
    child.transform().LookAlong({});
    EXPECT_THAT(child.transform().Position(), IsNear({1, 2, 3}));
    EXPECT_THAT(child.transform().Forward(), IsNear(Euler(0, 30, 0) * kForward));
    EXPECT_THAT(child.transform().Scale(), IsNear(Vec3(1)));

    // The move is in world units, so the child rises by exactly 1 despite the parent's scale of 2
    // and its tilt.
    child.Parent()->transform().Move(kUp);
    EXPECT_THAT(child.transform().Position(), IsNear({1, 3, 3}));
}

TEST(Text, NumbersTakeTheWholeFieldAndSplittingKeepsEmptyOnes) {
    // 2147483648 is one more than an int can hold.
    for (const char* bad : {"", "12x", "1 2", "+-1", "0x10", "2147483648", "1.0"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    for (const char* bad : {"", "1,5", "nan", "inf", "1e99", "1.5f"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
    EXPECT_EQ(ParseInt(" +12\r"), 12);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    EXPECT_THAT(Split(";a;;", ';'), ElementsAre("", "a", "", ""));
    // Ten bytes make seven characters: ü takes two, the bullet three, and the stray last byte
    // counts as one.
    EXPECT_EQ(CharacterCount("Rügen•\xff"), 7);
}

TEST(Text, Base64IsStrictAndMd5IsLowerCase) {
    for (const std::string text : {"", "a", "ab", "abc", "ü\n"}) EXPECT_EQ(FromBase64(ToBase64(text)), text);
    for (const char* bad : {"YQ=", "Y=Q=", "YQ==YQ==", "YQ*=", "===="}) EXPECT_FALSE(FromBase64(bad)) << bad;
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Shared missions rely on a seed giving the same draws everywhere, for ever.
TEST(Random, ASeedIsPortableAndRangesKeepTheirEnds) {
    Random::Seed(0);
    const Random::State saved = Random::Save();
    EXPECT_EQ(Random::Bits(), 0xe220a839);
    Random::Restore(saved);
    // The restored state must give the first draw again: 0xe220a839 is about 0.8833 of 2^32, and
    // that share of 1000 is 883.
    EXPECT_EQ(Random::Range(0, 1000), 883);

    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Random::Range(-1, 2));
    // The lower end can be drawn, the upper one cannot.
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
}

TEST(Curve, PassesItsKeysWithoutOvershootAndIsLevelBeyond) {
    // The steep rise followed by two equal keys would make an ordinary smooth curve swing above 1
    // between them.
    const Curve curve({{0, 0}, {1, 1}, {1.1f, 1}, {2, 0.5f}});
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(1), 1);
    EXPECT_EQ(curve.Evaluate(9), 0.5f);
    for (float time = 0; time < 2; time += 0.01f) EXPECT_LE(curve.Evaluate(time), 1.00001f);
}

TEST(Clock, KnowsTheCalendarAndCanBeSet) {
    for (const char* bad : {"1943-02-29T00:00:00", "1944-06-06 06:30:00", "1944-06-06T24:00:00", "1944-6-6"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
    Clock::Set(*DateTime::Parse("1944-12-31T23:59:59"));
    EXPECT_EQ(Clock::Local().DayOfYear(), 366);
    // This leads to half a second past midnight; the text form drops the fraction.
    StepSeconds(1.5f);
    EXPECT_EQ(Clock::Local().ToSortable(), "1945-01-01T00:00:00");
}

TEST(Clock, KeepsUtcApartAndCountsFractions) {
    Clock::Set({1944, 6, 6, 0, 30}, std::chrono::hours(2));
    // The offset is what local time is ahead by: 00:30 less two hours falls on the day before.
    EXPECT_EQ(Clock::Utc().ToSortable(), "1944-06-05T22:30:00");
    const double before = Clock::LocalSeconds();
    StepSeconds(0.25f);
    EXPECT_NEAR(Clock::LocalSeconds() - before, 0.25, 0.02);
    // A stamp that could not be read stands at the first moment, and the span from it must not overflow.
    EXPECT_GT(Clock::LocalSeconds() - Clock::SecondsOf(DateTime{}), 6e10);
}

TEST(ServiceEvents, ReachTheMainThreadInTheNextFrameInTheirOrder) {
    std::vector<int> seen;
    std::thread network([&seen] {
        for (int i = 0; i < 3; ++i) ServiceEvents::Post([&seen, i] { seen.push_back(i); });
    });
    network.join();
    EXPECT_TRUE(seen.empty());
    // Work posted while events are being run waits for the next frame, so an event that keeps
    // posting itself cannot hold up the current one.
    ServiceEvents::Post([&seen] { ServiceEvents::Post([&seen] { seen.push_back(9); }); });
    Step();
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
    Step();
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 9));
}

}  // namespace
}  // namespace dovrask
