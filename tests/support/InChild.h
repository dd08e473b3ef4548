#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace yomika::test {

struct ChildRun {
    int status = -1;     // the exit status; -1 when the child did not exit
    std::string errors;  // what it wrote to standard error
};

// Runs `work` in a child process (one that may become another user or see other mounts
// without the test doing so) and gives its exit status, work()'s result, with what it logged.
inline ChildRun runInChild(const std::function<int()>& work) {
    ChildRun run;
    int errors[2];
    if (::pipe(errors) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(errors[0]);
        ::dup2(errors[1], STDERR_FILENO);
        ::_exit(work());
    }
    ::close(errors[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<std::size_t>(got));
    ::close(errors[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace yomika::test
