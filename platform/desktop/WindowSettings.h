#pragma once

#include <filesystem>
#include <optional>

#include "backend/sdl/SdlWindow.h"

namespace yomika::desktop {

// The desktop's own settings, apart from the saved game (which is the same on every platform):
// the player's last window, in $XDG_CONFIG_HOME/yomika/window.conf (default
// ~/.config/yomika/window.conf), as lines "x=…", "y=…", "width=…", "height=…".

// That file; empty when no home folder can be found.
[[nodiscard]] std::filesystem::path windowSettingsFile();

// The last window written there; none when the file is missing or not whole.
[[nodiscard]] std::optional<engine::ScreenArea> readLastWindow(const std::filesystem::path& file);

// Replaces the file in one step (a new file renamed over the old one), so a crash leaves the
// old one or the new one. False, with a log line, when it cannot be written.
bool writeLastWindow(const std::filesystem::path& file, const engine::ScreenArea& window);

}  // namespace yomika::desktop
