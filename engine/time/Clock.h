#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The wall clock as the game sees it: whole seconds since the epoch in 32 bits, and local
// calendar time in the zone that TZ names. Game code never reads the system time itself.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual std::int32_t now() const = 0;
    // Local calendar time of `t`; TZ is read again on every call, so a change of zone
    // between two calls is seen.
    [[nodiscard]] std::tm localTime(std::int32_t t) const;
};

// The device's clock. Beyond 2038 it stays at the largest 32-bit second instead of wrapping.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::int32_t now() const override;
};

// A clock that moves only when told; for tests and the script harness. Moves saturate at
// the ends of the 32-bit range.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int32_t start = 0) : now_(start) {}

    [[nodiscard]] std::int32_t now() const override { return now_; }
    void set(std::int32_t t) { now_ = t; }
    void advance(std::int64_t seconds);

private:
    std::int32_t now_;
};

// Clamps a 64-bit second count into the 32-bit range of the saved time stamps.
[[nodiscard]] std::int32_t saturateSeconds(std::int64_t seconds);

}  // namespace engine
