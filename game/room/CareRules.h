#pragma once

namespace yomika::care {

// The numbers of care that more than one part of the room keeps to.

// The haircut is finished on the first stroke after the cut counter passes this.
inline constexpr int kLastCut = 10;
// A full experience bar means a level-up is due: past this the room waits for it.
inline constexpr int kHighestExperienceBeforeLevelUp = 99;
// The praise particles are drawn larger than the prayer's.
inline constexpr float kPraiseScale = 1.4f;

}  // namespace yomika::care
