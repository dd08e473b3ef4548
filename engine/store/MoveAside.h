#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// Renames a damaged file to "<name>.corrupt-<unix seconds>" in its folder (a later damage
// within the same second gets ".2", ".3", ...). Companion files named "<name><suffix>" move
// alongside to "<new name><suffix>", so a database keeps its journal. The new name is one
// that neither the file nor any of its companions has taken, and nothing is ever replaced or
// deleted: what cannot be moved stays where it was, and the call then fails. Returns the new
// path, or nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::initializer_list<const char*> companions,
                                               std::string& error);

}  // namespace engine
