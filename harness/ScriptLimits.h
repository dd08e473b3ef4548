#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace yomika::harness {

// The range of every number a script may give, kept in one place. A value outside its range
// is refused like any other bad line (`script:LINE:` and exit status 2); nothing is clamped.
struct ScriptRange {
    double lowest;
    double highest;
    std::string_view text;  // how the error message states the range
};

// `run S` and the S of `drag`: game seconds of frames. An hour is 216000 frames at 60 a
// second, far beyond what any scene needs, while its cost stays within a minute of CPU.
// Longer waits belong to the wall clock (`clock +S`, `away S`), which runs no frames.
inline constexpr ScriptRange kFrameSeconds{0, 3600, "0 to 3600 seconds"};

// X and Y of touches: window fractions, up to one window beyond each edge, as a mouse dragged
// out of the desktop window reports.
inline constexpr ScriptRange kWindowFraction{-1, 2, "-1 to 2 window fractions"};

// The virtual wall clock: whole seconds since 1970 in 32 bits, as `--clock` takes it.
// `clock T` sets it (T cannot carry a sign, so 0 to the end); `clock +S`, `clock -S` and
// `away S` must leave it inside, which only the running script can check.
inline constexpr std::int64_t kClockLowest = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kClockHighest = std::numeric_limits<std::int32_t>::max();
inline constexpr ScriptRange kClockTime{0, double(kClockHighest),
                                        "0 to 2147483647, the 32-bit clock"};
inline constexpr std::string_view kClockRangeText = "-2147483648 to 2147483647, the 32-bit clock";
// The widest move that can still end on the clock.
inline constexpr ScriptRange kClockMove{
    -double(kClockHighest - kClockLowest), double(kClockHighest - kClockLowest),
    "at most 4294967295 seconds either way on the 32-bit clock"};
inline constexpr ScriptRange kAwaySeconds{0, double(kClockHighest - kClockLowest),
                                          "0 to 4294967295 seconds on the 32-bit clock"};

// `set KEY N`: the store's 32-bit integers.
inline constexpr ScriptRange kStoredInteger{double(std::numeric_limits<std::int32_t>::min()),
                                            double(std::numeric_limits<std::int32_t>::max()),
                                            "a 32-bit integer"};

}  // namespace yomika::harness
