#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/app/ProcessHardening.h"

namespace {

// Runs `check` in a child process (the test process itself stays as it was); its result.
bool inChild(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(check() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ProcessHardening, AHardenedProcessIsNotDumpable) {
    ASSERT_EQ(::prctl(PR_GET_DUMPABLE), 1);
    EXPECT_TRUE(inChild([] { return engine::hardenProcess() && ::prctl(PR_GET_DUMPABLE) == 0; }));
}

// The start-up call hardens a release build; a debug build stays open to a debugger.
TEST(ProcessHardening, TheStartUpCallHardensReleaseBuildsOnly) {
#if defined(NDEBUG)
    constexpr int kDumpable = 0;
#else
    constexpr int kDumpable = 1;
#endif
    EXPECT_TRUE(inChild([] {
        engine::hardenProcessAtStartUp();
        return ::prctl(PR_GET_DUMPABLE) == kDumpable;
    }));
}

}  // namespace
