#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class InstanceLock;
}

namespace yomika::desktop {

// The windowed game's hold on its data folder (`dataDir` as given, empty for the default):
// a second game on the same folder is refused with a message box and a line on standard
// error, and gets nothing. Keep what it returns for as long as the game runs.
[[nodiscard]] std::unique_ptr<engine::InstanceLock> holdDataFolder(
    const std::filesystem::path& dataDir);

}  // namespace yomika::desktop
