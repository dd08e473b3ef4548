/*
 * Copies a store file and its companions into a new folder under the temporary directory, and
 * removes that folder at the end. The constructor copies the main file first, then each companion
 * with its suffix added to the copy's name, and stops at the first failure with the error text
 * set. The copy's path is set last, so a path that is not empty means every step went through.
 */
#include "engine/store/ReadOnlySnapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Copies a regular file without following a link or waiting on a FIFO. False with errno set;
// a missing source is no error (`copied` false).
bool copyRegular(const std::filesystem::path& from, const std::filesystem::path& to, bool& copied) {
    copied = false;
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno == ENOENT;
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return true;  // not a file that holds anything
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        // A write may take fewer bytes than asked: with 65536 read and 40000 taken, the next round
        // writes the other 25536.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    // Closing may change errno, and the constructor builds its message from it.
    const int saved = errno;
    ::close(in);
    ::close(out);
    errno = saved;
    copied = ok;
    return ok;
}

}  // namespace

ReadOnlySnapshot::ReadOnlySnapshot(const std::filesystem::path& file,
                                   std::initializer_list<const char*> companions) {
    std::string pattern = (std::filesystem::temp_directory_path() / "yomika-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::string("no temporary folder (") + std::strerror(errno) + ")";
        return;
    }
    folder_ = pattern;
    const std::filesystem::path copy = folder_ / file.filename();
    bool copied = false;
    // A missing main file counts as a failure here, while a missing companion below is passed
    // over.
    if (!copyRegular(file, copy, copied) || !copied) {
        error_ = std::string("cannot copy it (") + std::strerror(errno) + ")";
        return;
    }
    for (const char* suffix : companions) {
        if (!copyRegular(file.string() + suffix, copy.string() + suffix, copied)) {
            error_ = std::string("cannot copy its ") + suffix + " (" + std::strerror(errno) + ")";
            return;
        }
    }
    copy_ = copy;
}

ReadOnlySnapshot::~ReadOnlySnapshot() {
    // Empty only when no folder was made; after a failed copy the folder is still removed here.
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace engine
