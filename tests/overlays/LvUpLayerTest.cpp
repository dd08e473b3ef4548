/*
 * Checks an overlay that stays unseen and refuses taps for five seconds, then types one line into
 * its frame, and closes with a post of tutorialReturning2 when that frame is tapped. The tests
 * open it through one helper, which starts counting the post before the layer exists, then move
 * time on with seconds() and touch with tapAt(). The scene owns the layer; the test holds a plain
 * reference.
 */
#include <string>

#include "OverlayFixture.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "game/overlays/LvUpLayer.h"

namespace overlaytest {
namespace {

using yomika::LvUpLayer;

class LvUpLayerTest : public OverlayTest {
protected:
    LvUpLayer& open() {
        countPosts({"tutorialReturning2"});
        return addOverlay<LvUpLayer>(69, 20);
    }
    static std::vector<engine::Label*> lines(const LvUpLayer& layer) { return labelsOf(layer); }
};

TEST_F(LvUpLayerTest, WaitsFiveSecondsInvisibleThenTypesTheLine) {
    LvUpLayer& layer = open();
    EXPECT_EQ(layer.className(), "LvUpLayer");
    ASSERT_TRUE(layer.childByTag(2) && layer.childByTag(3) && layer.childByTag(4));
    EXPECT_EQ(layer.childByTag(2)->opacity(), 0);
    EXPECT_FALSE(layer.childByTag(3)->isVisible());
    EXPECT_FALSE(layer.childByTag(4)->isVisible());
    EXPECT_EQ(layer.childByTag(4)->numberOfRunningActions(), 1u);  // blinking from the start
    EXPECT_TRUE(lines(layer).empty());
    EXPECT_FALSE(layer.isReady());

    // This runs 294 frames and the next wait 12 more, 306 in all, so the two checks stand on
    // either side of the 300 frames that make five seconds.
    seconds(4.9f);
    EXPECT_FALSE(layer.isReady());
    seconds(0.2f);
    EXPECT_TRUE(layer.isReady());
    EXPECT_TRUE(layer.childByTag(3)->isVisible());
    EXPECT_TRUE(layer.childByTag(4)->isVisible());
    auto shown = lines(layer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->position().x, 0.1f * 640);
    EXPECT_FLOAT_EQ(shown[0]->position().y, 0.41f * 960);
    EXPECT_EQ(shown[0]->zOrder(), 4);

    // 12 characters and the empty first frame, 0.05 s each: whole 0.6 s after the frame shows.
    const std::string text = "ヨミカが成長したようだ。";
    EXPECT_EQ(shown[0]->text(), text);
    // The frame has been up for about 0.1 s, so this reaches 0.5 s, short of the 0.6 s needed; the
    // next wait reaches 0.7 s.
    seconds(0.4f);
    EXPECT_LT(shown[0]->contentSize().width, messageWidth(text));
    seconds(0.2f);
    EXPECT_NEAR(shown[0]->contentSize().width, messageWidth(text), 0.01);
}

TEST_F(LvUpLayerTest, TapOnTheFrameClosesOnlyOnceReady) {
    int* beneath = addTouchCounter();

    LvUpLayer& layer = open();
    seconds(3.0f);
    // On the frame but too early: the tap is swallowed without closing, so the node beneath counts
    // nothing.
    tapAt(0.5f, 0.4f);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_TRUE(layer.hasTouchListener());
    EXPECT_EQ(posts("tutorialReturning2"), 0);
    EXPECT_EQ(*beneath, 0);

    seconds(3.0f);
    tapAt(0.5f, 0.9f);  // ready, but off the frame
    EXPECT_TRUE(layer.isVisible());
    tapAt(0.5f, 0.4f);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_FALSE(layer.hasTouchListener());
    EXPECT_EQ(posts("tutorialReturning2"), 1);
    // Closed, it leaves the scene.
    EXPECT_EQ(layer.parent(), nullptr);

    tapAt(0.5f, 0.4f);
    EXPECT_EQ(posts("tutorialReturning2"), 1);
    EXPECT_EQ(*beneath, 1);
}

TEST_F(LvUpLayerTest, SubscribesToNoEvent) {
    const std::size_t before = events_.subscriberCount("returnLayer");
    LvUpLayer& layer = open();
    EXPECT_EQ(events_.subscriberCount("returnLayer"), before);
    // Past the five seconds, so it is not the waiting state that keeps the layer open when the
    // event is posted.
    seconds(5.5f);
    events_.post("returnLayer");
    EXPECT_TRUE(layer.isVisible());
}

}  // namespace
}  // namespace overlaytest
