// The windowed game itself on an X server of its own: a SIGTERM while the Back key's leave
// dialog waits for the player ends the game cleanly, its state saved, the dialog gone with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/SettingsStore.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"
#include "tests/window/Xvfb.h"

// Last: Xlib's macros (None, Status, Bool) would rewrite the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace yomika::test {
namespace {

using namespace std::chrono_literals;

// The top-level window that process `pid` shows, by the _NET_WM_PID that SDL sets on it.
std::optional<Window> windowOf(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return std::nullopt;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data && items == 1 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

void pressKey(Display* display, Window window, KeySym key) {
    XKeyEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.keycode = XKeysymToKeycode(display, key);
    event.same_screen = True;
    for (const int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    XFlush(display);
}

// The children of `pid`, as the kernel lists them.
std::string childrenOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    std::string children;
    std::getline(list, children);
    return children;
}

template <class Condition>
bool waitFor(Condition done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(LeaveDialog, ASigtermWhileItIsOpenEndsTheGameWithItsStateSaved) {
    Xvfb xvfb("800x1000x24");
    std::string why;
    if (!xvfb.start(why)) GTEST_SKIP() << why;
    TempFolder data("yomika-leave");
    {
        // A returning player: the logo, then the room, where Back asks to leave.
        auto store = engine::SettingsStore::open(data.path());
        store->setBool("member", true);
        store->setInt("lastLoginTime", 1);
    }
    const std::filesystem::path suppressions =
        data.path().parent_path() / (data.path().filename().string() + ".lsan");
    // SDL's X11 video starts D-Bus, which loses a block of its own; nothing of ours.
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";

    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::setenv("DISPLAY", xvfb.display().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);
        ::execl(YOMIKA_EXECUTABLE, YOMIKA_EXECUTABLE, "--data-dir", data.path().c_str(), "--mute",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Display* display = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(display, nullptr);
    std::optional<Window> window;
    EXPECT_TRUE(waitFor([&] { return (window = windowOf(display, game)).has_value(); }, 30s));
    // The room is there after the logo's second and the fade.
    std::this_thread::sleep_for(4s);
    bool asked = false;
    if (window) {
        // Back, until the dialog's process is there.
        asked = waitFor(
            [&] {
                pressKey(display, *window, XK_Escape);
                std::this_thread::sleep_for(200ms);
                return !childrenOf(game).empty();
            },
            20s);
    }
    EXPECT_TRUE(asked) << "no leave dialog came up";
    const std::string dialog = childrenOf(game);

    ::kill(game, SIGTERM);
    int status = 0;
    const bool ended = waitFor([&] { return ::waitpid(game, &status, WNOHANG) == game; }, 20s);
    if (!ended) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    XCloseDisplay(display);
    std::filesystem::remove(suppressions);
    EXPECT_TRUE(ended) << "the game did not end on SIGTERM with the dialog open";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // Back and the background both store the moment the player left.
    EXPECT_GT(engine::SettingsStore::open(data.path())->getInt("lastLoginTime", 0), 1);
    if (!dialog.empty()) {
        EXPECT_TRUE(waitFor([&] { return !processRunning(std::stoi(dialog)); }, 5s))
            << "the dialog outlived the game";
    }
    xvfb.stop();
}

}  // namespace
}  // namespace yomika::test
