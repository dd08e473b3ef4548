/*
 * Resolves a name against the disk anew on each call, so a file in an earlier folder hides its
 * namesakes in later ones and among the placed files.
 */
#include "engine/files/FileLookup.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FileLookup::find(std::string_view name) const {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        // Whole components are compared: "a/../b" is refused, "a..b" is not.
        if (part == "..") return std::nullopt;
    }
    for (const auto& folder : folders_) {
        std::error_code error;
        std::filesystem::path candidate = folder / relative;
        // With `error` passed, a folder that cannot be read counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    if (const PlacedFile* placed = placedFile(name)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(placed->path, error)) return placed->path;
    }
    return std::nullopt;
}

const FileLookup::PlacedFile* FileLookup::placedFile(std::string_view name) const {
    for (const PlacedFile& file : placed_) {
        if (file.name == name) return &file;
    }
    return nullptr;
}

}  // namespace engine
