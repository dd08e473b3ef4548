/*
 * Pins down the numbers the status service works out from saved values, the clock and the random
 * helper. A test writes its inputs to the in-memory settings, moves the virtual clock and compares
 * the answer with a literal, or with a draw repeated by seeding lrand48 with the same second. One
 * service object is asked again after settings, clock or zone have changed, so the expected values
 * hold only if it reads them afresh.
 */
#include <climits>
#include <cmath>
#include <set>

#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"
#include "tests/model/ModelFixture.h"

namespace modeltest {
namespace {

namespace saved = yomika::saved;
using yomika::StatusCalcService;

class StatusCalcTest : public ModelTest {
protected:
    // Built with the fixture object, which gtest does before calling SetUp, so create() runs
    // before this test's stores and clock are installed. The service has to look them up when it
    // is asked, not when it is made.
    engine::RefPtr<StatusCalcService> calc = StatusCalcService::create();
};

TEST_F(StatusCalcTest, DollGaugeFollowsTheTimeSinceItWasFull) {
    struct Case {
        std::int64_t elapsed;
        int quiet;  // eventOutBreakTime
        int gauge;
    };
    // From the quiet time to 3599 s the gauge is 95; from 3600 s it is 100 less 5 for each full
    // 1800 s. 5400 s is three steps, so 85, and 34199 s is still eighteen, so 10. A negative
    // elapsed time counts as full.
    const Case cases[] = {
        {0, 100, 100},     {99, 100, 100},  {100, 100, 95},  {3599, 100, 95},  {3600, 100, 90},
        {5399, 100, 90},   {5400, 100, 85}, {7200, 100, 80}, {34199, 100, 10}, {34200, 100, 5},
        {35999, 100, 5},   {36000, 100, 0}, {599, 600, 100}, {600, 600, 95},   {-1, 100, 100},
        {-86400, 60, 100}, {59, 60, 100},   {60, 60, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed << " quiet " << c.quiet);
        saved::set(saved::lastDollGaugeMaxTime, kStart);
        saved::set(saved::eventOutBreakTime, c.quiet);
        clock_.set(static_cast<std::int32_t>(kStart + c.elapsed));
        EXPECT_EQ(calc->dollGaugeCalc(), c.gauge);
    }
}

TEST_F(StatusCalcTest, DollGaugeAtTheEndsOfThe32BitRange) {
    // The gap to INT_MAX is 4294967295 s, which in 32 bits would wrap to -1 and read as a full
    // gauge instead of an empty one.
    saved::set(saved::lastDollGaugeMaxTime, INT_MIN);
    clock_.set(INT_MAX);
    EXPECT_EQ(calc->dollGaugeCalc(), 0);
    saved::set(saved::lastDollGaugeMaxTime, INT_MAX);
    clock_.set(INT_MIN);
    EXPECT_EQ(calc->dollGaugeCalc(), 100);
    // Missing keys: gauge last full at 0, quiet time 100.
    settings().erase("lastDollGaugeMaxTime");
    settings().erase("eventOutBreakTime");
    // 99 and 100 s after the epoch lie on either side of the default quiet time.
    clock_.set(99);
    EXPECT_EQ(calc->dollGaugeCalc(), 100);
    clock_.set(100);
    EXPECT_EQ(calc->dollGaugeCalc(), 95);
}

TEST_F(StatusCalcTest, GaugeMeterPositionAndSpeed) {
    struct Case {
        int gauge;
        double x;
        int seconds;
    };
    // From 5 to 99 the position is 0.60 plus 0.02 for each full 5 points: 39 holds seven, so 0.74.
    // Below 5 it drops to 0.50, and 100 or more jumps to 1.10. The seconds change at multiples of
    // 20. A negative gauge is treated like a full one.
    const Case cases[] = {{-1, 1.10, 1}, {0, 0.50, 6},  {4, 0.50, 6},   {5, 0.62, 6},
                          {9, 0.62, 6},  {10, 0.64, 6}, {19, 0.66, 6},  {20, 0.68, 5},
                          {39, 0.74, 5}, {40, 0.76, 4}, {59, 0.82, 4},  {60, 0.84, 3},
                          {79, 0.90, 3}, {80, 0.92, 2}, {90, 0.96, 2},  {94, 0.96, 2},
                          {95, 0.98, 2}, {99, 0.98, 2}, {100, 1.10, 1}, {250, 1.10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        EXPECT_NEAR(calc->GaugeCalc(c.gauge), c.x, 1e-9);
        EXPECT_EQ(calc->GaugeCalcSpeed(c.gauge), c.seconds);
    }
}

struct Day {
    const char* zone;
    int start[5];  // year, month, day, hour, minute (local)
    int now[5];
    int day;
};

TEST_F(StatusCalcTest, DayNumberCountsLocalCalendarDates) {
    // The number is the count of dates from the start, both ends included, held at 8. One row runs
    // from 23:59 on the 1st to 00:00 on the 8th, barely over six days, yet gives 8. The November
    // row lasts 48 hours, as the clocks go back, but touches two dates and gives 2.
    const Day cases[] = {
        {"JST-9", {2025, 1, 1, 12, 0}, {2025, 1, 1, 23, 59}, 1},
        {"JST-9", {2025, 1, 1, 23, 59}, {2025, 1, 2, 0, 1}, 2},
        {"JST-9", {2025, 1, 31, 12, 0}, {2025, 2, 2, 12, 0}, 3},
        {"JST-9", {2024, 2, 28, 12, 0}, {2024, 3, 1, 12, 0}, 3},  // leap year
        {"JST-9", {2023, 2, 28, 12, 0}, {2023, 3, 1, 12, 0}, 2},
        {"JST-9", {2024, 12, 31, 23, 0}, {2025, 1, 1, 0, 30}, 2},
        {"JST-9", {2025, 1, 1, 0, 0}, {2025, 1, 7, 23, 59}, 7},
        {"JST-9", {2025, 1, 1, 23, 59}, {2025, 1, 8, 0, 0}, 8},
        {"JST-9", {2025, 1, 1, 12, 0}, {2025, 3, 1, 12, 0}, 8},
        {"JST-9", {2025, 1, 2, 0, 0}, {2025, 1, 1, 23, 59}, 8},  // before the start
        // Across the switch to summer time: 23 hours make one calendar day.
        {"America/New_York", {2024, 3, 9, 12, 0}, {2024, 3, 10, 12, 0}, 2},
        {"America/New_York", {2024, 11, 2, 0, 30}, {2024, 11, 3, 23, 30}, 2},
    };
    for (const Day& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.start[1] << "/" << c.start[2]
                                        << " to " << c.now[1] << "/" << c.now[2]);
        // Must come before local(), because mktime reads the zone in force at the time of the
        // call.
        setZone(c.zone);
        saved::set(saved::startTime,
                   local(c.start[0], c.start[1], c.start[2], c.start[3], c.start[4]));
        clock_.set(local(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]));
        EXPECT_EQ(calc->DayCalc(), c.day);
    }
}

TEST_F(StatusCalcTest, DayNumberFollowsAChangeOfZoneBetweenLaunches) {
    // The number in a TZ string is what is added to local time to reach UTC, so JST-9 is nine
    // hours ahead and HST10 ten hours behind.
    setZone("UTC0");
    saved::set(saved::startTime, local(2025, 1, 1, 20, 0));  // 1 January in London
    clock_.set(local(2025, 1, 2, 1, 0));
    EXPECT_EQ(calc->DayCalc(), 2);
    // The same two moments in Tokyo both fall on 2 January.
    setZone("JST-9");
    // 20:00 and 01:00 UTC become 05:00 and 10:00 on the same Tokyo date, so the day number falls
    // from 2 to 1.
    EXPECT_EQ(calc->DayCalc(), 1);
    // In Honolulu both fall on 1 January... and a day later it is day 2.
    setZone("HST10");
    EXPECT_EQ(calc->DayCalc(), 1);
    clock_.advance(86400);
    EXPECT_EQ(calc->DayCalc(), 2);
}

TEST_F(StatusCalcTest, DayNumberAtTheEndsOfTheClock) {
    clock_.set(INT_MAX);
    EXPECT_EQ(calc->DayCalc(), 8);  // startTime missing: 1970
    saved::set(saved::startTime, INT_MAX);
    EXPECT_EQ(calc->DayCalc(), 1);
    // The clock is now in 1901 and the start in 2038; a clock before the start gives 8, as in the
    // table above.
    clock_.set(INT_MIN);
    EXPECT_EQ(calc->DayCalc(), 8);
}

// Over many seconds, the set of results a random rule gives, checked against the helper's
// draw at each second.
template <class F>
std::set<int> overSeconds(engine::VirtualClock& clock, F rule) {
    std::set<int> seen;
    // The seeds are fixed consecutive seconds, so a run repeats exactly and the callers' checks on
    // the whole set cannot fail by chance.
    for (int i = 0; i < 200; ++i) {
        clock.set(ModelTest::kStart + i);
        // drawAt runs first and leaves the shared generator one draw further on, so the results
        // agree only if the service seeds it again from the clock.
        seen.insert(rule(ModelTest::drawAt(clock.now())));
    }
    return seen;
}

TEST_F(StatusCalcTest, DollDistance) {
    for (int g : {0, 35, 70})
        EXPECT_EQ(calc->dollDistanceCalc(g), 5) << g;
    // A gauge below zero falls in with the top band, not the bottom one.
    for (int g : {96, 100, 101, -1})
        EXPECT_EQ(calc->dollDistanceCalc(g), 1) << g;
    saved::set(saved::dollState, 3);
    for (int g : {71, 80, 95})
        EXPECT_EQ(calc->dollDistanceCalc(g), 3) << g;
    saved::set(saved::dollState, 1);
    // In state 1 the band from 71 to 95 depends on the draw: odd gives 4, even gives 3.
    const auto seen = overSeconds(clock_, [&](long draw) {
        const int d = calc->dollDistanceCalc(88);
        EXPECT_EQ(d, draw % 2 == 1 ? 4 : 3);
        return d;
    });
    // Shows that both parities came up, so neither outcome went untested.
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST_F(StatusCalcTest, HairLength) {
    EXPECT_EQ(calc->hairCalc(0), 5);
    for (int g : {1, 50, 70})
        EXPECT_EQ(calc->hairCalc(g), 4) << g;
    for (int g : {96, 100})
        EXPECT_EQ(calc->hairCalc(g), 0) << g;
    // The tutorial flag reads as true when missing.
    for (int g : {71, 95})
        EXPECT_EQ(calc->hairCalc(g), 2) << g;
    saved::set(saved::tutorialFlag, true);
    EXPECT_EQ(calc->hairCalc(80), 2);
    saved::set(saved::tutorialFlag, false);
    const auto seen = overSeconds(clock_, [&](long draw) {
        const int h = calc->hairCalc(80);
        EXPECT_EQ(h, draw % 2 == 1 ? 3 : 2);
        return h;
    });
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(StatusCalcTest, HairCutCounterStart) {
    // Codes 1 to 4 give 10 less the code, 5 gives 9 again, and anything else tried here gives 6.
    const int expected[] = {6, 9, 8, 7, 6, 9, 6};  // codes 0..6
    for (int h = 0; h <= 6; ++h)
        EXPECT_EQ(calc->hairTouchCalc(h), expected[h]) << h;
    EXPECT_EQ(calc->hairTouchCalc(-3), 6);
}

// The draws of one operation continue the sequence its seeding began.
int expectedGain(std::int32_t t, long range) {
    srand48(t);
    // Values below 20 are drawn again, so a range of 30 yields 20 to 29 and 40 yields 20 to 39. A
    // range of 20 or less would loop for ever.
    long v = lrand48() % range;
    while (v < 20)
        v = lrand48() % range;
    return static_cast<int>(v);
}

TEST_F(StatusCalcTest, ExperienceForCareAndHelp) {
    int redrawn = 0;
    for (int i = 0; i < 100; ++i) {
        clock_.set(kStart + i);
        const int base = expectedGain(clock_.now(), 30);
        if (drawAt(clock_.now()) % 30 < 20) ++redrawn;
        // The previous pass left 70 in this key, which would multiply the first result by six.
        settings().erase("dollGauge");  // reads as 80 here
        EXPECT_EQ(calc->exeCalc(), base);
        saved::set(saved::dollGauge, 71);
        EXPECT_EQ(calc->exeCalc(), base);
        saved::set(saved::dollGauge, 70);
        EXPECT_EQ(calc->exeCalc(), base * 6);
        const int help = calc->exe3Calc();
        // The smallest and largest gains are 20 * 6 = 120 and 39 * 6 = 234, the bounds checked
        // next.
        EXPECT_EQ(help, expectedGain(clock_.now(), 40) * 6);
        EXPECT_GE(help, 120);
        EXPECT_LE(help, 234);
    }
    EXPECT_GT(redrawn, 0);  // the seconds where the first draw is too small were covered
    EXPECT_EQ(calc->exe2Calc(), 1);
    EXPECT_EQ(calc->exeEventCalc(), 2);
}

TEST_F(StatusCalcTest, ExperienceTable) {
    // Levels 1 to 15 have their own entries; 0, 16 and -1 fall back to 65, which is more than
    // level 1 needs.
    const int points[] = {65,   60,   200,  300,  400,  500,  600,  750, 900,
                          1000, 1100, 1200, 1300, 1400, 1500, 1600, 65};
    for (int level = 0; level <= 16; ++level)
        EXPECT_EQ(calc->exeTable(level), points[level]) << level;
    EXPECT_EQ(calc->exeTable(-1), 65);
}

TEST_F(StatusCalcTest, BlackCreaturesGatherWhileAway) {
    struct Case {
        std::int64_t away;
        int before;
        int after;
    };
    // One creature comes per 12.5 s, rounded down, and the total is held between 0 and 24. 38 s
    // gives three; 100 s gives eight, so 3 becomes 11 but 20 stops at 24.
    const Case cases[] = {{0, 0, 0},     {12, 0, 0},   {13, 0, 1},    {25, 0, 2},   {38, 0, 3},
                          {299, 0, 23},  {300, 0, 24}, {100, 20, 24}, {100, 3, 11}, {-500, 5, 5},
                          {5000, 0, 24}, {0, 24, 24},  {0, 30, 24},   {13, -4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s, " << c.before);
        saved::set(saved::lastLoginTime, kStart);
        clock_.set(static_cast<std::int32_t>(kStart + c.away));
        EXPECT_EQ(calc->blackCreatureAddCalc(c.before), c.after);
    }
    saved::set(saved::lastLoginTime, INT_MIN);
    clock_.set(INT_MAX);
    // Both the time away and the sum with INT_MAX go beyond 32 bits, and the cap must still hold.
    EXPECT_EQ(calc->blackCreatureAddCalc(INT_MAX), 24);
    saved::set(saved::lastLoginTime, INT_MAX);
    clock_.set(INT_MIN);
    EXPECT_EQ(calc->blackCreatureAddCalc(2), 2);
}

TEST_F(StatusCalcTest, OutbreakDelay) {
    const auto seen = overSeconds(clock_, [&](long draw) {
        const int delay = calc->eventOutBreakCalc();
        // A draw ending in 0 gives 60 and one ending in 9 gives 600.
        EXPECT_EQ(delay, (draw % 10 + 1) * 60);
        return delay;
    });
    EXPECT_EQ(seen, (std::set<int>{60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
}

}  // namespace
}  // namespace modeltest
