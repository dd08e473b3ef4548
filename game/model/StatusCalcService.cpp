/*
 * Turns elapsed time, the calendar, saved values and random draws into the small codes and amounts
 * the game runs on. Times come in as seconds since a saved moment, or as local day numbers where
 * the calendar date matters. The methods keep no state of their own, but those that draw can
 * answer differently for the same gauge.
 */
#include "game/model/StatusCalcService.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year; January 1970 is
    // month 10 of year 1969.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Counts local calendar dates, not spans of 24 hours: 23:59 and 00:01 two minutes later are one
// day apart.
std::int64_t localDayNumber(std::int32_t t) {
    const std::tm local = engine::clock().localTime(t);
    return daysFromCivil(std::int64_t{local.tm_year} + 1900,
                         static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

// A gauge is "odd" or "even" by one draw; used for the two-way choices.
bool drawIsOdd() {
    return engine::randomDraw() % 2 == 1;
}

// Draws (one seeding, then onwards in the same sequence) until the value mod `range`
// is at least `low`.
int drawAtLeast(long range, long low) {
    // Rejecting low values leaves low to range - 1, so 30 and 20 give 20..29. The range must
    // exceed low, or the loop never ends.
    long value = engine::randomDraw() % range;
    while (value < low)
        value = engine::randomDrawNext() % range;
    return static_cast<int>(value);
}

}  // namespace

engine::RefPtr<StatusCalcService> StatusCalcService::create() {
    return engine::RefPtr<StatusCalcService>(new StatusCalcService());
}

int StatusCalcService::dollGaugeCalc() const {
    const std::int64_t e = saved::secondsSince(saved::lastDollGaugeMaxTime);
    const std::int64_t quiet = saved::get(saved::eventOutBreakTime);
    // Tested first, so a quiet time longer than an hour still holds the gauge at 100.
    if (e < quiet) return 100;
    if (e < 3600) return 95;
    // The division drops the started half hour: 5400 s gives 85, and 35999 s gives 90 - 5 * 17 =
    // 5.
    if (e < 36000) return static_cast<int>(90 - 5 * ((e - 3600) / 1800));
    return 0;
}

double StatusCalcService::GaugeCalc(int gauge) const {
    if (gauge >= 0 && gauge <= 4) return 0.50;
    // Steps of five: 5 gives 0.62 and 94 gives 0.96. A gauge of 100, or one out of range, falls
    // through to 1.10.
    if (gauge >= 5 && gauge <= 94) return 0.60 + 0.02 * (gauge / 5);
    if (gauge >= 95 && gauge <= 99) return 0.98;
    return 1.10;
}

int StatusCalcService::GaugeCalcSpeed(int gauge) const {
    if (gauge < 0 || gauge > 99) return 1;
    return 6 - gauge / 20;
}

int StatusCalcService::DayCalc() const {
    const std::int64_t days =
        localDayNumber(engine::clock().now()) - localDayNumber(saved::get(saved::startTime));
    if (days >= 0 && days <= 6) return static_cast<int>(days) + 1;
    return 8;
}

int StatusCalcService::dollDistanceCalc(int gauge) const {
    if (gauge >= 0 && gauge <= 70) return 5;
    if (gauge >= 71 && gauge <= 95) {
        if (saved::get(saved::dollState) == 3) return 3;
        return drawIsOdd() ? 4 : 3;
    }
    return 1;
}

int StatusCalcService::hairCalc(int gauge) const {
    // Callers pass the stored gauge, 0..100; anything beyond counts as the nearest end.
    gauge = std::clamp(gauge, 0, 100);
    if (gauge == 0) return 5;
    if (gauge <= 70) return 4;
    if (gauge <= 95) {
        if (saved::get(saved::tutorialFlag, true)) return 2;
        return drawIsOdd() ? 3 : 2;
    }
    return 0;
}

int StatusCalcService::hairTouchCalc(int hair) const {
    switch (hair) {
        case 1:
        case 5:
            return 9;
        case 2:
            return 8;
        case 3:
            return 7;
        default:
            return 6;
    }
}

int StatusCalcService::exeCalc() const {
    int gain = drawAtLeast(30, 20);
    // At a gauge of 70 or less the 20..29 becomes 120..174.
    if (saved::get(saved::dollGauge, 80) <= 70) gain = static_cast<int>(gain * 6.0);
    return gain;
}

int StatusCalcService::exe3Calc() const {
    return static_cast<int>(drawAtLeast(40, 20) * 6.0);
}

int StatusCalcService::exeTable(int level) const {
    static constexpr int kPoints[] = {60,   200,  300,  400,  500,  600,  750, 900,
                                      1000, 1100, 1200, 1300, 1400, 1500, 1600};
    if (level >= 1 && level <= 15) return kPoints[level - 1];
    return 65;
}

int StatusCalcService::exePercent(std::int64_t points, int table) {
    if (table <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(points * 100 / table, INT_MIN, INT_MAX));
}

int StatusCalcService::blackCreatureAddCalc(int count) const {
    const std::int64_t e = saved::secondsSince(saved::lastLoginTime);
    std::int64_t added = 0;
    // From 300 s the full 24 is added; below that whole numbers do the rate of 12.5 s: 12 s adds
    // 0, 13 s adds 1, 299 s adds 23. A negative time adds nothing.
    if (e >= 300)
        added = 24;
    else if (e * 2 >= 25)
        added = e * 2 / 25;  // one per 12.5 s
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + added, 0, 24));
}

int StatusCalcService::eventOutBreakCalc() const {
    return static_cast<int>(engine::randomDraw() % 10 + 1) * 60;
}

}  // namespace yomika
