#pragma once

#include <filesystem>

namespace yomika {

// The photograph of the room that a help call posts.

// Photographs the running scene into "screenshot.jpg" in the data directory, replacing the last
// one. False, with the old picture gone, when no picture could be made (no data directory, or a
// renderer without pixels), so no stale room is ever posted.
bool saveScreenShot();
// Where saveScreenShot writes; empty when there is no data directory.
[[nodiscard]] std::filesystem::path screenShotFile();

}  // namespace yomika
