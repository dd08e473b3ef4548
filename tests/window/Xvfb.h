#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace yomika::test {

// An Xvfb of our own. It picks a display nobody holds (it skips those with a socket or a lock
// file) and writes its number to a pipe once it takes clients; it dies with this process.
class Xvfb {
public:
    Xvfb() = default;
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    explicit Xvfb(std::string screen) : screen_(std::move(screen)) {}

    // False with `why` set when no server came up.
    bool start(std::string& why) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return (why = "no pipe"), false;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(pipeFds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        if (pid_ < 0) {
            close(pipeFds[0]);
            return (why = "cannot fork"), false;
        }
        std::string number;
        pollfd ready{pipeFds[0], POLLIN, 0};
        char c = 0;
        // Ten seconds is far more than it takes even under the sanitizers.
        while (poll(&ready, 1, 10'000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (c != '\n' || number.empty()) {
            int status = 0;
            const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
            stop();
            why = ended && WIFEXITED(status) && WEXITSTATUS(status) == 127
                      ? "Xvfb is not installed (scripts/packages.sh installs it)"
                      : "Xvfb started but named no display within 10 s";
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    [[nodiscard]] const std::string& display() const { return display_; }

private:
    std::string screen_ = "320x240x24";
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace yomika::test
