/*
 * Resolves a resource name by trying it under each folder in turn, so a file in an earlier folder
 * hides its namesake in a later one.
 */
#include "engine/files/FileLookup.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FileLookup::find(std::string_view name) const {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    for (const auto& folder : folders_) {
        std::error_code error;
        std::filesystem::path candidate = folder / relative;
        // The error_code overload turns a filesystem error into a miss instead of an exception.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace engine
