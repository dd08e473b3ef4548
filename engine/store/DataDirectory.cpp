/*
 * Picks the folder an application writes to, then makes it usable. Resolving reads only the
 * environment and the user database and creates nothing; preparing does the creating and checking.
 * An empty path means that no place was found: it passes from the home lookup through the resolver
 * to the preparation, which turns it into an error text.
 */
#include "engine/store/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with `found` still null means the user has no entry, so both are tested. The
    // strings lie in `buffer`; the returned path copies them before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::filesystem::path& explicitDir,
                                           std::string_view appName) {
    if (!explicitDir.empty()) return explicitDir;
    if (appName.empty()) return {};
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / appName;
    const std::filesystem::path home = homeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / appName;
}

namespace {

bool isFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool prepareDataDirectory(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder could be determined (no HOME)";
        return false;
    }
    // Walk down from the root, creating what is missing; existing folders keep their mode.
    std::filesystem::path sofar;
    // Normalizing first turns "/a/b/../c" into "/a/c", so "b" is not created on the way. A
    // trailing slash yields an empty last part, skipped below.
    for (const auto& part : dir.lexically_normal()) {
        if (part.empty()) continue;
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST && !isFolder(sofar)) {
            // (A browser's file system answers EINVAL, not EEXIST, for its root.)
            error = "cannot create " + sofar.string() + " (" + std::strerror(errno) + ")";
            return false;
        }
    }
    // EEXIST above also lets a plain file of that name through; this look refuses it.
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = dir.string() + " is not a folder";
        return false;
    }
    // Making a file in a folder takes search permission as well as write.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = dir.string() + " is not writable (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
