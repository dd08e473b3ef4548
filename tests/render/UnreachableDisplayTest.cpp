// A window asked for on a display that cannot be reached is refused with a log line, instead
// of a game running on an invisible fallback driver with no window to close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backend/sdl/SdlWindow.h"

namespace rendertest {
namespace {

// Runs in a fresh process (the test binary started again), so no earlier test's SDL video
// state or environment decides the outcome.
[[noreturn]] void openOnDisplay(const char* display) {
    setenv("DISPLAY", display, 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open({});
    // _Exit: the verdict is the status; what SDL leaves at exit is not this test's subject.
    std::_Exit(window ? 1 : 0);
}

TEST(UnreachableDisplayTest, NoWindowAndOneClearLine) {
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X987"));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An SDL without the fallback driver already fails to start its video.
    EXPECT_EXIT(openOnDisplay(":987"), testing::ExitedWithCode(0),
                "no display could be reached \\(DISPLAY=:987|cannot start SDL video");
}

}  // namespace
}  // namespace rendertest
