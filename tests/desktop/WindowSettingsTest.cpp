// The desktop's own settings file of the last window: what is written is read back, and a
// damaged or half-written file is no window at all (the game then fits the screen again).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/WindowSettings.h"

namespace {

using engine::ScreenArea;
using yomika::desktop::readLastWindow;
using yomika::desktop::writeLastWindow;

// Sends window areas through real files in a temporary folder named after the process id, so that
// test processes running at once don't share it. The folder is removed before and after each test
// and not created by the setup: write() makes it for hand-written contents, while the round trip
// leaves that to the code under test. The last test touches no file but changes the process's
// environment, and puts it back.
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("yomika-window-settings-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(const std::string& text) {
        std::filesystem::create_directories(folder_);
        const auto file = folder_ / "window.conf";
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is returned.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(WindowSettingsTest, WhatIsWrittenIsReadBackIntoAFolderMadeForIt) {
    const auto file = folder_ / "config" / "yomika" / "window.conf";
    // The negative x checks that a sign survives the round trip.
    ASSERT_TRUE(writeLastWindow(file, {-20, 35, 432, 768}));
    EXPECT_EQ(readLastWindow(file), (ScreenArea{-20, 35, 432, 768}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST_F(WindowSettingsTest, ADamagedFileIsNoWindow) {
    // In turn: empty, no height, zero height, a letter after the number, a huge width, and a NUL
    // inside a value. The last needs its length of 26 spelled out, or the string would end at the
    // NUL after 15 characters.
    for (const std::string& text : std::vector<std::string>{
             "", "x=1\ny=2\nwidth=300\n", "x=1\ny=2\nwidth=300\nheight=0\n",
             "x=1\ny=2\nwidth=300\nheight=4x\n", "x=1\ny=2\nwidth=999999999\nheight=500\n",
             std::string("x=1\ny=2\nwidth=3\0\nheight=5\n", 26)}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readLastWindow(write(text)).has_value());
    }
    EXPECT_FALSE(readLastWindow(folder_ / "missing.conf").has_value());
}

TEST_F(WindowSettingsTest, LivesInTheConfigFolderApartFromTheSavedGame) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied now because setenv may invalidate what getenv returned; later the pointers only tell
    // whether each variable was set.
    const std::string savedConfig = config ? config : "", savedHome = home ? home : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    // EXPECT, not ASSERT, so that a mismatch still reaches the restoring lines.
    EXPECT_EQ(yomika::desktop::windowSettingsFile(), "/somewhere/config/yomika/window.conf");
    // Not absolute: ignored, as the XDG rules say.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(yomika::desktop::windowSettingsFile(), "/home/player/.config/yomika/window.conf");
    config ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
