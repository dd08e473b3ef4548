// The debug menu: its button only in a game started for debugging, seven buttons that each
// close the menu and fire one event, and the two test handlers.
#include "game/menus/DebugLayer.h"
#include "tests/endings/EndingsFixture.h"

namespace endingtest {
namespace {

// The order is that of the buttons: entry n - 1 belongs to the button tagged kFirstButtonTag + n -
// 1, and the test below pairs them by index.
constexpr const char* kButtonEvents[] = {"endingEvent1",  "endingEvent2",  "endingEvent3",
                                         "gameOverEvent", "testDollGauge", "testDollLv",
                                         "returning"};

class DebugMenuTest : public EndingsTest {
protected:
    // The menu is enabled and the level saved before start(), because the debug button is there
    // only in a game started for debugging.
    void startForDebugging() {
        yomika::enableDebugMenu(true);
        setSaved("level", 3);
        start();
        // A second subscription to "returning" would count one post twice and break the check for
        // exactly one event.
        for (const char* name : kButtonEvents) {
            if (std::string(name) != "returning")  // counted by the care fixture
                runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
        }
    }
    // Gives null if no layer carries the tag or the node is of another type, so callers assert on
    // the result before using it.
    yomika::DebugLayer* openMenu() {
        tapNode(buttonOf(slot::debugButton.tag));
        return dynamic_cast<yomika::DebugLayer*>(node(slot::debugLayer.tag));
    }
    // The newest button with this item tag in the menu.
    engine::Node* button(yomika::DebugLayer* menu, int itemTag) {
        // Looks one level down, inside each child of the menu. The search does not stop at the
        // first match: a later child replaces an earlier one, and null is left if none has the
        // tag.
        engine::Node* found = nullptr;
        for (const auto& child : menu->children()) {
            if (engine::Node* item = child->childByTag(itemTag)) found = item;
        }
        return found;
    }
};

// Runs on the plain fixture, which does not go through startForDebugging().
TEST_F(EndingsTest, OnlyAGameStartedForDebuggingHasTheDebugButton) {
    start();
    EXPECT_EQ(node(slot::debugButton.tag), nullptr);
}

TEST_F(DebugMenuTest, EachButtonClosesTheMenuAndFiresExactlyItsEvent) {
    startForDebugging();
    ASSERT_NE(node(slot::debugButton.tag), nullptr);
    EXPECT_EQ(node(slot::debugButton.tag)->zOrder(), slot::debugButton.z);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        (void)host_->takeCalls();
        yomika::DebugLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_FALSE(host_->adViews().visible);
        // Cleared after the menu has opened, so that only posts caused by the button's tap are
        // counted, and none from the round before.
        posts.clear();
        // For n = 4 this taps kFirstButtonTag + 3, which must fire kButtonEvents[3],
        // "gameOverEvent".
        tapNode(button(menu, yomika::DebugLayer::kFirstButtonTag + n - 1));
        EXPECT_FALSE(menu->isVisible());
        // Adds up the seven menu events only, since posts also holds counts the care fixture
        // keeps. The sum shows that no second menu event fired; the check after it shows that the
        // one fired was the right one.
        int fired = 0;
        for (const auto& [name, count] : posts) {
            if (std::find(std::begin(kButtonEvents), std::end(kButtonEvents), name) !=
                std::end(kButtonEvents))
                fired += count;
        }
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(posts[kButtonEvents[n - 1]], 1);
    }
    // Closing only hides the layer, so seven rounds of opening must still leave a single one in
    // the scene.
    EXPECT_EQ(allWithTag(slot::debugLayer.tag).size(), 1u) << "made once, then shown again";
}

TEST_F(DebugMenuTest, TheMenuTakesTouchesBesideItsButtonsAndCallsTheHost) {
    startForDebugging();
    (void)host_->takeCalls();
    yomika::DebugLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    bool gameFeat = false;
    // The calls recorded before the menu opened were taken and dropped above, so a match here
    // comes from opening it.
    for (const auto& call : host_->takeCalls())
        gameFeat = gameFeat || call.call == "gameFeatAd";
    EXPECT_TRUE(gameFeat);
    // A tap beside the buttons stays in the menu: the light does not come on beneath it.
    play("tap 0.82 0.43\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(DebugMenuTest, TheLevelTestWrapsAfterSixteenAndTheGaugeTestAlternates) {
    startForDebugging();
    // The middle row shows that 16 is still reached; only the step after it goes back to 1.
    const struct {
        int before;
        int after;
    } levels[] = {{3, 4}, {15, 16}, {16, 1}};
    for (const auto& level : levels) {
        setSaved("level", level.before);
        play("post testDollLv\n");
        EXPECT_EQ(savedInt("level"), level.after) << level.before;
    }
    // The toggle picks the age of the gauge's last full time: the first post sets it 7200 seconds
    // back and the toggle to 1, the second 10800 seconds back and the toggle to 0. The third post
    // shows that the pair starts over.
    play("post testDollGauge\n");
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), clock_->now() - 7200);
    EXPECT_EQ(gameInt("gaugeTestToggle"), 1);
    play("post testDollGauge\n");
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), clock_->now() - 10800);
    EXPECT_EQ(gameInt("gaugeTestToggle"), 0);
    play("post testDollGauge\n");
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), clock_->now() - 7200);
}

}  // namespace
}  // namespace endingtest
