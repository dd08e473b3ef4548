/*
 * Checks which host calls may end the game on the desktop. The fixture's callbacks count each
 * finish request in `finished`, and the first two tests give the host a prompt function that
 * counts its questions and answers at once. The last test gives none, so the host falls back on
 * its own dialog.
 */
#include "platform/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace yomika {
namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        callbacks.setFinishGame([this] { ++finished; });
    }

    HostCallbacks callbacks;
    int finished = 0;
};

TEST_F(DesktopHostTest, LeavePromptYesFinishesTheGameNoKeepsIt) {
    for (const bool leave : {false, true}) {
        // The fixture is built once for the test, not for each pass; with true first, its 1 would
        // carry into the false pass.
        finished = 0;
        int asked = 0;
        DesktopHost host(callbacks, [&] {
            ++asked;
            return leave;
        });
        host.originalAd();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(finished, leave ? 1 : 0);
    }
}

TEST_F(DesktopHostTest, NothingElseAsksOrFinishesAndEveryQuestionIsNo) {
    int asked = 0;
    DesktopHost host(callbacks, [&] {
        ++asked;
        // Yes is the answer that ends the game, so a stray leave question would show in both
        // counts.
        return true;
    });
    host.originalAd2();
    host.gameFeatAd();
    host.gameFeatWallAd();
    host.iMobileAd();
    host.twitterCerf();
    host.facebookCerf();
    host.makeAdBanner({0.06f, 0.3f});
    const std::array<engine::Vec2, 1> icons = {{{0.04f, 1}}};
    host.makeAdIcons(icons);
    host.hideAdViews();
    host.showAdViews();
    EXPECT_FALSE(host.hasAdverts());
    EXPECT_FALSE(host.twitterWrite("token", "secret", "/tmp/screenshot.jpg"));
    EXPECT_FALSE(host.facebookLoginCheck());
    EXPECT_FALSE(host.facebookWrite("/tmp/screenshot.jpg"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(finished, 0);
}

TEST_F(DesktopHostTest, ADialogThatCannotBeShownMeansStay) {
    // Without any display the native dialog fails; the game must not end unasked.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DesktopHost host(callbacks);
    host.originalAd();
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace yomika
