/*
 * Pins down the engine's time sources: a clock that tests move by hand, clamping to 32-bit
 * seconds, local time under different zones, and random draws seeded from the clock. The zone and
 * the clock service are process-wide state, so the tests that change them put them back or clear
 * them before ending.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

namespace timetest {
namespace {

class ScopedTz {
public:
    explicit ScopedTz(const char* zone) {
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
    }
    ~ScopedTz() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        // Makes the C library reread the restored zone at once. The constructor has no such call,
        // so localTime must notice the change itself.
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(ClockTest, VirtualClockMovesOnlyWhenToldAndSaturates) {
    engine::VirtualClock clock(1000);
    EXPECT_EQ(clock.now(), 1000);
    clock.advance(86400);
    EXPECT_EQ(clock.now(), 87400);
    clock.advance(-87401);
    EXPECT_EQ(clock.now(), -1);
    clock.set(INT_MAX - 5);
    clock.advance(100);
    EXPECT_EQ(clock.now(), INT_MAX);
    // Already at INT_MAX, adding this would overflow even 64 bits, so a plain sum followed by a
    // clamp is not enough.
    clock.advance(LLONG_MAX);
    EXPECT_EQ(clock.now(), INT_MAX);
    clock.set(INT_MIN + 5);
    clock.advance(LLONG_MIN);
    EXPECT_EQ(clock.now(), INT_MIN);
}

TEST(ClockTest, SaturateSecondsClampsTo32Bits) {
    EXPECT_EQ(engine::saturateSeconds(0), 0);
    EXPECT_EQ(engine::saturateSeconds(std::int64_t{INT_MAX} + 1), INT_MAX);
    EXPECT_EQ(engine::saturateSeconds(std::int64_t{INT_MIN} - 1), INT_MIN);
    EXPECT_EQ(engine::saturateSeconds(-7200), -7200);
}

TEST(ClockTest, SystemClockIsThePresent) {
    // Later than the moment this test was written.
    EXPECT_GT(engine::SystemClock().now(), 1766000000);
}

TEST(ClockTest, LocalTimeFollowsTzAndSeesItChange) {
    const engine::VirtualClock clock;
    const std::int32_t t = 1704067199;  // 2023-12-31 23:59:59 UTC
    {
        ScopedTz tz("UTC0");
        const std::tm local = clock.localTime(t);
        EXPECT_EQ(local.tm_year, 123);
        EXPECT_EQ(local.tm_mon, 11);
        EXPECT_EQ(local.tm_mday, 31);
        EXPECT_EQ(local.tm_hour, 23);
    }
    {
        // POSIX zone strings count westward, so -9 is nine hours ahead of UTC: 23:59:59 becomes
        // 08:59:59 on 1 January 2024, and tm_year, counted from 1900, is 124.
        ScopedTz tz("JST-9");
        const std::tm local = clock.localTime(t);
        EXPECT_EQ(local.tm_year, 124);
        EXPECT_EQ(local.tm_mon, 0);
        EXPECT_EQ(local.tm_mday, 1);
        EXPECT_EQ(local.tm_hour, 8);
    }
    {
        ScopedTz tz("America/New_York");
        EXPECT_EQ(clock.localTime(t).tm_hour, 18);
        EXPECT_EQ(clock.localTime(INT_MIN).tm_year, 1);  // December 1901
    }
}

TEST(RandomTest, EachDrawReseedsWithTheClocksSecond) {
    engine::VirtualClock clock(1700000000);
    engine::services().clock = &clock;
    const long first = engine::randomDraw();
    EXPECT_EQ(engine::randomDraw(), first);  // same second, same value
    // Seeding by hand with the same second must reproduce the draw, which ties randomDraw to
    // lrand48.
    srand48(1700000000);
    EXPECT_EQ(first, lrand48());
    clock.advance(1);
    const long next = engine::randomDraw();
    srand48(1700000001);
    EXPECT_EQ(next, lrand48());
    EXPECT_GE(next, 0);
    // The clock is a local variable, so the service must not outlive it.
    engine::services().clock = nullptr;
}

}  // namespace
}  // namespace timetest
