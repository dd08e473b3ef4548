#pragma once

#include <cstdint>

namespace yomika::test {

// The clock every played test game starts at: 2023-11-14, a Tuesday.
inline constexpr std::int32_t kStartTime = 1'700'000'000;

}  // namespace yomika::test
