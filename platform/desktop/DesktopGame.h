#pragma once

#include <filesystem>

#include "platform/desktop/Options.h"

namespace yomika::desktop {

// The windowed game: a window with its GL renderer, SDL_mixer sound (silent with --mute), the
// desktop host and the system clock around the game's application, until the window closes or
// the game ends. Returns the process's exit status.
// The window opens where the player last left it (see WindowSettings.h) when that is still on
// a screen, else as large as the game's shape fits the screen's usable area, centred.
int runDesktopGame(const Options& options, const std::filesystem::path& executable,
                   const std::filesystem::path& builtResources,
                   const std::filesystem::path& builtIcons);

// The launcher's icon of the doll for the window: the installed one beside the program
// (<prefix>/share/icons/hicolor), else the build tree's `builtIcons` folder.
[[nodiscard]] std::filesystem::path windowIcon(const std::filesystem::path& executable,
                                               const std::filesystem::path& builtIcons);

}  // namespace yomika::desktop
