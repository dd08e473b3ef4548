#pragma once

#include <filesystem>

#include "platform/desktop/Options.h"

namespace yomika::desktop {

// The windowed game: a window with its GL renderer, SDL_mixer sound (silent with --mute), the
// desktop host and the system clock around the game's application, until the window closes or
// the game ends. Returns the process's exit status.
int runDesktopGame(const Options& options, const std::filesystem::path& executable,
                   const std::filesystem::path& builtResources);

}  // namespace yomika::desktop
