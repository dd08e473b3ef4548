/*
 * Holds one process-wide flag, false until enableDebugMenu changes it.
 */
#include "game/DebugMode.h"

namespace yomika {
namespace {

bool debugMenu = false;

}  // namespace

void enableDebugMenu(bool enabled) {
    debugMenu = enabled;
}

bool debugMenuEnabled() {
    return debugMenu;
}

}  // namespace yomika
