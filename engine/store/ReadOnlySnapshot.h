#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine {

// A private copy of a database that may not be changed where it is, with the companions
// named (those that are regular files), in a fresh folder of the temporary directory that
// goes when the snapshot does. Opening the copy lets the database library replay a journal
// that the original cannot have replayed in place, and the original is never written.
class ReadOnlySnapshot {
public:
    ReadOnlySnapshot(const std::filesystem::path& file,
                     std::initializer_list<const char*> companions);
    ~ReadOnlySnapshot();
    ReadOnlySnapshot(const ReadOnlySnapshot&) = delete;
    ReadOnlySnapshot& operator=(const ReadOnlySnapshot&) = delete;

    // Empty when the copy could not be made; `error()` says why.
    [[nodiscard]] const std::filesystem::path& file() const { return copy_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path copy_;
    std::string error_;
};

}  // namespace engine
