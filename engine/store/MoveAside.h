#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// Renames a damaged file to "<name>.corrupt-<unix seconds>" in its folder, never replacing an
// existing file (a second damage within the same second gets ".2", ".3", ...). Companion
// files named "<name><suffix>" that exist are renamed alongside to "<new name><suffix>", so a
// database keeps its journal. Returns the new path, or nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::initializer_list<const char*> companions,
                                               std::string& error);

}  // namespace engine
