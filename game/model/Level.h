#pragma once

namespace yomika {

// The care level a doll can reach; every level-up stops there.
inline constexpr int kHighestLevel = 15;

// The level after one more level-up of the stored one. Never past the highest, whatever the
// store holds: a stored level beyond it (or at the integer's end) stays at the highest.
[[nodiscard]] constexpr int levelAfterLevelUp(int stored) {
    return stored >= kHighestLevel ? kHighestLevel : stored + 1;
}

}  // namespace yomika
