#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/store/DataDirectory.h"

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        error_ = "no data folder";
        return;
    }
    // Made when missing; a folder that cannot be written is still looked at.
    std::string unwritable;
    prepareDataDirectory(dataDir, unwritable);
    const std::filesystem::path file = dataDir / kFileName;
    // flock, not fcntl: its lock belongs to this open file, so a second one in the same process
    // is refused too, and no other descriptor's close lets it go.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        state_ = State::held;
        return;
    }
    error_ = file.string() + ": " + std::strerror(errno);
    state_ = errno == EWOULDBLOCK ? State::heldElsewhere : State::unavailable;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
