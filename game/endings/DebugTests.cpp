#include "game/endings/DebugTests.h"

namespace yomika {

// Both come with the debug menu.
void DebugTests::testDollGauge() {}
void DebugTests::testDollLv() {}

}  // namespace yomika
