#include "engine/store/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>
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

// rename that refuses to replace; falls back to link + unlink where the file system lacks
// RENAME_NOREPLACE.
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
                                               std::string& error) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(wallSeconds());
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::filesystem::path target = attempt == 1 ? base : base + "." + std::to_string(attempt);
        if (renameNoReplace(file, target)) {
            for (const char* suffix : companions) {
                const std::filesystem::path from = file.string() + suffix;
                const std::filesystem::path to = target.string() + suffix;
                // A companion that cannot move must not stay behind for a new file to pick up.
                if (!renameNoReplace(from, to) && errno != ENOENT) ::unlink(from.c_str());
            }
            return target;
        }
        if (errno != EEXIST) break;
    }
    error = std::strerror(errno);
    return std::nullopt;
}

}  // namespace engine
