#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where an application keeps what it writes: the settings database, the credentials and the
// screenshot. `explicitDir` (from --data-dir) wins; otherwise $XDG_DATA_HOME/<appName>, or
// ~/.local/share/<appName> when XDG_DATA_HOME is unset, empty or not absolute. Empty when no
// home can be found either, or when there is neither a folder nor a name.
[[nodiscard]] std::filesystem::path resolveDataDirectory(const std::filesystem::path& explicitDir,
                                                         std::string_view appName);

// mkdir -p with mode 0700 for every folder it creates; true when `dir` then exists as a
// folder that this process may write. Otherwise `error` says why, for the caller's log line.
bool prepareDataDirectory(const std::filesystem::path& dir, std::string& error);

}  // namespace engine
