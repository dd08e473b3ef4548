// The room's advertising is the host's: a phone's host shows its banner, icons and the event
// banner that leads to its offer; a host without advertising (the desktop, the harness) gets
// none of them, and nothing stands where they would be.
#include <functional>

#include "tests/main/MainSceneFixture.h"
#include "tests/support/GamePlay.h"

namespace maintest {
namespace {

namespace slot = yomika::slot;

// Every node of a scene dump showing that picture.
int picturesNamed(const Json& node, const std::string& picture) {
    int n = node.has("picture") && node["picture"].string == picture;
    for (const Json& child : node["children"].array)
        n += picturesNamed(child, picture);
    return n;
}

TEST(AdvertsProgram, TheHarnessHostHasNoAdvertsAndTheRoomNoEventBanner) {
    yomika::test::GamePlay game;
    // A first launch left in the opening, then a returning player's room, lit and dark again.
    ASSERT_EQ(game.play("run 8\n"), 0);
    ASSERT_EQ(
        game.play("run 3\ndump scene\ntap 0.82 0.43\nrun 1\ndump scene\nrun 20\ndump scene\n"), 0);
    const auto scenes = game.all("scene");
    ASSERT_EQ(scenes.size(), 3u);
    for (const Json* scene : scenes) {
        ASSERT_NE(yomika::test::findNode(*scene, "MainGameScene"), nullptr);
        EXPECT_EQ(picturesNamed(*scene, "hikagemono.png"), 0);
        EXPECT_TRUE(yomika::test::nodesWithTag(*scene, slot::eventBanner.tag).empty());
    }
}

TEST_F(MainSceneTest, AHostWithoutAdvertsGetsNoAdvertViewsAndNoEventBanner) {
    host_->setHasAdverts(false);
    launch();
    play("run 1\n");
    EXPECT_EQ(node(slot::eventBanner.tag), nullptr);
    EXPECT_FALSE(host_->adViews().banner.has_value());
    EXPECT_TRUE(host_->adViews().icons.empty());
}

TEST_F(MainSceneTest, APhonesHostGetsItsAdvertViewsAndTheEventBanner) {
    launch();
    play("run 1\n");
    ASSERT_NE(node(slot::eventBanner.tag), nullptr);
    EXPECT_TRUE(node(slot::eventBanner.tag)->isVisible());
    EXPECT_TRUE(host_->adViews().banner.has_value());
    EXPECT_EQ(host_->adViews().icons.size(), 3u);
}

}  // namespace
}  // namespace maintest
