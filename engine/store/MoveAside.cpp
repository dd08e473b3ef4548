#include "engine/store/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::int32_t wallSeconds() {
    if (services().clock) return services().clock->now();
    return SystemClock().now();
}

bool taken(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// rename that refuses to replace; falls back to link + unlink where the file system lacks
// RENAME_NOREPLACE (link refuses to replace too, and a folder cannot be linked: it stays).
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::initializer_list<const char*> companions,
                                               std::string& error, const char* why) {
    const std::string base = file.string() + "." + why + "-" + std::to_string(wallSeconds());
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::filesystem::path target =
            attempt == 1 ? base : base + "." + std::to_string(attempt);
        bool free = !taken(target);
        for (const char* suffix : companions)
            free = free && !taken(target.string() + suffix);
        if (!free) continue;
        if (!renameNoReplace(file, target)) {
            if (errno == EEXIST) continue;  // taken in the meantime
            error = std::strerror(errno);
            return std::nullopt;
        }
        for (const char* suffix : companions) {
            const std::filesystem::path from = file.string() + suffix;
            if (renameNoReplace(from, target.string() + suffix) || errno == ENOENT) continue;
            // A companion left behind would be picked up by the next file of that name, so
            // the move counts as failed; it stays whole where it is, never deleted.
            error = from.string() + " could not be moved (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        return target;
    }
    error = "every name for the moved file is taken";
    return std::nullopt;
}

}  // namespace engine
