#include "engine/time/Clock.h"

#include <limits>

namespace engine {

std::int32_t saturateSeconds(std::int64_t seconds) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(seconds < lo ? lo : (seconds > hi ? hi : seconds));
}

std::tm Clock::localTime(std::int32_t t) const {
    // localtime_r need not look at TZ again after the first call; tzset makes it.
    tzset();
    const std::time_t time = t;
    std::tm local{};
    if (!localtime_r(&time, &local)) local = std::tm{};
    return local;
}

std::int32_t SystemClock::now() const {
    return saturateSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}

void VirtualClock::advance(std::int64_t seconds) {
    // Any step beyond 2^40 saturates anyway; clamping it first keeps the sum inside 64 bits.
    const std::int64_t step = seconds < -(std::int64_t{1} << 40)  ? -(std::int64_t{1} << 40)
                              : seconds > (std::int64_t{1} << 40) ? (std::int64_t{1} << 40)
                                                                  : seconds;
    now_ = saturateSeconds(std::int64_t{now_} + step);
}

}  // namespace engine
