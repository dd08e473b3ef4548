#pragma once

namespace yomika {

// Whether this run of the game was started for debugging (--debug): the main scene then
// shows the debug menu's button. Set once at launch.
void enableDebugMenu(bool enabled);
[[nodiscard]] bool debugMenuEnabled();

}  // namespace yomika
