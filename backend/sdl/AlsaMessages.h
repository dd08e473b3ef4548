#pragma once

namespace engine {

// ALSA's library writes its own complaints straight to standard error, several lines for a
// machine without a sound card, ahead of the one line the game logs itself. Once SDL's audio
// has loaded ALSA, this sends those complaints to the debug log instead. Does nothing when
// ALSA is not loaded.
void routeAlsaMessagesToLog();

}  // namespace engine
