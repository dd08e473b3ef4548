#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds resource files (pictures, sounds, particle files, fonts) by the names the game uses,
// such as "logo.png" or "fonts/ipamp.ttf", in an ordered list of folders, then among the files
// placed elsewhere by whatever provides them.
class FileLookup {
public:
    // A file the folders may lack, found instead where its provider (a system package, for
    // the desktop's fonts) installs it.
    struct PlacedFile {
        std::string name;
        std::filesystem::path path;
        std::string provider;
    };

    FileLookup() = default;
    explicit FileLookup(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    void addFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    [[nodiscard]] const std::vector<std::filesystem::path>& folders() const { return folders_; }
    void addPlacedFile(PlacedFile file) { placed_.push_back(std::move(file)); }
    // The placed file of that name, found or not; null when the name has none.
    [[nodiscard]] const PlacedFile* placedFile(std::string_view name) const;

    // The first existing regular file of that name in the folders, else its placed file if
    // that exists; names that climb out of the folders ("..", absolute paths) are refused.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view name) const;

private:
    std::vector<std::filesystem::path> folders_;
    std::vector<PlacedFile> placed_;
};

}  // namespace engine
