#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// Renames a damaged file to "<name>.corrupt-<unix seconds>" in its folder (a later damage
// within the same second gets ".2", ".3", ...); `why` names another reason in place of
// "corrupt" (a file of another user's, set aside whole). Companion files named "<name><suffix>"
// move alongside to "<new name><suffix>", so a database keeps its journal. The new name is one that
// neither the file nor any of its companions has taken, and nothing is ever replaced or deleted:
// what cannot be moved stays where it was, and the call then fails. Returns the new path, or
// nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::initializer_list<const char*> companions,
                                               std::string& error, const char* why = "corrupt");

}  // namespace engine
