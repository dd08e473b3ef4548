#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace yomika {

// The game's numeric rules: the care gauge from elapsed time, the day number, the doll's
// distance and hair for a gauge, experience, black creatures and the outbreak delay. Each is
// a rule over its argument, the saved state and the clock; none writes the saved state.
class StatusCalcService : public engine::Ref {
public:
    static engine::RefPtr<StatusCalcService> create();

    // 0..100: 100 until eventOutBreakTime seconds after the gauge was last full, then 95,
    // then from one hour 90 less 5 per half hour, 0 from ten hours on.
    [[nodiscard]] int dollGaugeCalc() const;
    // The care meter's x position as a fraction of the window width.
    [[nodiscard]] double GaugeCalc(int gauge) const;
    // Seconds the meter takes to slide back to full after a care action.
    [[nodiscard]] int GaugeCalcSpeed(int gauge) const;
    // 1 on the start day up to 7; 8 from the eighth calendar day on, or before the start.
    [[nodiscard]] int DayCalc() const;
    // Distance code 1, 3, 4 or 5 for the doll checks.
    [[nodiscard]] int dollDistanceCalc(int gauge) const;
    // Hair code 0, 2, 3, 4 or 5.
    [[nodiscard]] int hairCalc(int gauge) const;
    // Start value of the hair-cut counter, 6..9.
    [[nodiscard]] int hairTouchCalc(int hair) const;
    [[nodiscard]] int exeCalc() const;
    [[nodiscard]] int exe2Calc() const { return 1; }
    [[nodiscard]] int exe3Calc() const;
    [[nodiscard]] int exeEventCalc() const { return 2; }
    [[nodiscard]] int exeTable(int level) const;
    // The experience bar's whole percentage of the level's table, counted in integers so that
    // it never reads a point low (58 of 200 is 29); a value set far out of range by hand is
    // held inside int.
    [[nodiscard]] static int exePercent(std::int64_t points, int table);
    // The creature count after the time since lastLoginTime: one per 12.5 s, at most 24.
    [[nodiscard]] int blackCreatureAddCalc(int count) const;
    // 60, 120, ..., 600 seconds.
    [[nodiscard]] int eventOutBreakCalc() const;

private:
    StatusCalcService() = default;
};

}  // namespace yomika
