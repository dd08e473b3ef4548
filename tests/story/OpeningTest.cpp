// The opening narration over a new player's first room: its backdrop, its five lines with
// their places and waits, the taps it swallows and the hand-over to the tutorial at 20 s.
#include "engine/nodes/Label.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using yomika::OpeningLayer;

class OpeningTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        startNewPlayer();
        runtime_->events().subscribe(this, "tutorialEvent0", [this] { ++handedOver; });
        opening = openLayer<OpeningLayer>();
        ASSERT_NE(opening, nullptr);
    }
    engine::Label* line(int k) {
        return dynamic_cast<engine::Label*>(opening->childByTag(OpeningLayer::kFirstLineTag + k));
    }

    OpeningLayer* opening = nullptr;
    int handedOver = 0;
};

TEST_F(OpeningTest, FiveLinesTypeThemselvesOutAtTheirPlacesAndTimes) {
    engine::Node* backdrop = opening->childByTag(OpeningLayer::kBackgroundTag);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->zOrder(), 1);
    EXPECT_EQ(backdrop->opacity(), 255);
    play("run 4.8\n");  // 4.9 s since the layer was made
    EXPECT_EQ(line(0), nullptr);
    play("run 0.2\n");

    // (left edge, steps of one line size below 0.75 h) of each line.
    const float s = 20 * kWidth / 480;
    const float places[5][2] = {{0.22f, 0}, {0.12f, 3}, {0.12f, 9}, {0.14f, 12}, {0.27f, 18}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        engine::Label* label = line(k);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->zOrder(), 4);
        EXPECT_EQ(label->fontName(), "fonts/ipamp.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), s);
        EXPECT_EQ(label->anchorPoint().x, 0);
        EXPECT_EQ(label->anchorPoint().y, 0);
        EXPECT_NEAR(label->position().x, places[k][0] * kWidth, 0.01);
        EXPECT_NEAR(label->position().y, 0.75f * kHeight - places[k][1] * s, 0.01);
        EXPECT_GT(label->numberOfRunningActions(), 0u);
    }
    // Line 1 is whole 1.1 s after it starts; line 2 has not begun then.
    EXPECT_EQ(line(0)->contentSize().width, 0);
    play("run 1.2\n");
    const float whole = line(0)->contentSize().width;
    EXPECT_GT(whole, 0);
    EXPECT_EQ(line(0)->numberOfRunningActions(), 0u);
    EXPECT_EQ(line(1)->contentSize().width, 0);
    // Line 5 starts at 17 s and is done well before the end.
    play("run 10.8\n");  // 17.1 s
    EXPECT_GT(line(4)->numberOfRunningActions(), 0u);
    play("run 1\n");
    EXPECT_EQ(line(4)->numberOfRunningActions(), 0u);
    EXPECT_GT(line(4)->contentSize().width, 0);
}

TEST_F(OpeningTest, TapsChangeNothingAndTheTutorialStartsAtTwentySeconds) {
    play("run 6\n");
    for (const char* at : {"0.5 0.5", "0.82 0.43", "0.119 0.17", "0.5 0.3"})
        play(std::string("tap ") + at + "\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(careMenuCount(), 0);
    EXPECT_TRUE(opening->isVisible());
    play("run 13.7\n");  // 19.9 s since the layer was made (the taps took 8 frames)
    EXPECT_EQ(handedOver, 0);
    EXPECT_TRUE(opening->isVisible());
    play("run 0.2\n");
    EXPECT_EQ(handedOver, 1);
    EXPECT_FALSE(opening->isVisible());
    EXPECT_FALSE(opening->hasTouchListener());
    // Still in the room, hidden; the first page is up.
    EXPECT_EQ(openLayer<OpeningLayer>(), nullptr);
    EXPECT_EQ(tutorialPageNumber(), 1);
    play("run 30\n");
    EXPECT_EQ(handedOver, 1);
}

}  // namespace
}  // namespace storytest
