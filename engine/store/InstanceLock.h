#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data folder: an advisory lock on "instance.lock" in the folder, held while this
// object lives. The kernel lets it go when the process ends in any way, so a crash leaves no
// lock behind. A folder where the lock file cannot be made (a read-only one) gives no lock:
// nothing can be saved there, so two games cannot overwrite each other's progress.
class InstanceLock {
public:
    static constexpr const char* kFileName = "instance.lock";
    enum class State {
        held,           // this process has the folder to itself
        heldElsewhere,  // another process holds it: this one must not run on the folder
        unavailable,    // no lock could be taken (see error()); nothing stops a second game
    };

    explicit InstanceLock(const std::filesystem::path& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
    std::string error_;
};

}  // namespace engine
