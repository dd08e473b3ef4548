#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Finds resource files (pictures, sounds, particle files, fonts) by the names the game uses,
// such as "logo.png" or "fonts/ipamp.ttf", in an ordered list of folders.
class FileLookup {
public:
    FileLookup() = default;
    explicit FileLookup(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    void addFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    [[nodiscard]] const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // The first existing regular file of that name; names that climb out of the folders
    // ("..", absolute paths) are refused.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view name) const;

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
