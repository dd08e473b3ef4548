/*
 * Checks the actions that change a node over time: picture animations on a sprite and moves of a
 * percentage. Each test starts actions on nodes, steps the director by hand and reads the state
 * back after chosen moments. Most steps are binary fractions such as 0.125 or 0.25, whose sums are
 * exact, so a check can sit right on the boundary between two pictures or two actions.
 */
#include <vector>

#include "engine/nodes/ProgressTarget.h"
#include "tests/actions/ActionFixture.h"

namespace actiontest {
namespace {

using namespace engine;

// The sprite starts on a 50 x 50 rectangle at x 0, while the first picture is 100 x 100 at the
// same x. Only the size therefore tells whether the animation has shown its first picture yet.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        // Has to come first, as it makes the scene the sprite is added to.
        ActionTest::SetUp();
        strip_ = Texture::fromFile("strip.png", "strip.png", {400, 100});
        sprite_ = Sprite::createWithTexture(strip_);
        sprite_->setTextureRect({{0, 0}, {50, 50}});
        scene_->addChild(sprite_);
    }

    // Four 100 x 100 pictures side by side.
    std::vector<SpriteFrame> strip() const {
        // The pictures start at x 0, 100, 200 and 300, so shownX() alone tells which one is
        // showing.
        std::vector<SpriteFrame> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back({strip_, {{100.0f * i, 0}, {100, 100}}});
        return frames;
    }
    float shownX() const { return sprite_->textureRect().origin.x; }

    RefPtr<Texture> strip_;
    RefPtr<Sprite> sprite_;
};

TEST_F(AnimateTest, ShowsEachFrameInTurnAndEndsOnTheLast) {
    RefPtr<Animate> animate = Animate::create(strip(), 0.25f);
    EXPECT_FLOAT_EQ(animate->duration(), 1.0f);
    EXPECT_EQ(animate->frameCount(), 4u);
    sprite_->runAction(animate);
    EXPECT_FLOAT_EQ(shownX(), 0);
    EXPECT_EQ(sprite_->textureRect().size, (Size{50, 50}));  // untouched before the first frame
    // One entry for each step of 0.125 s. The second step reaches 0.25 s and already shows x 100:
    // a moment on the boundary belongs to the next picture.
    const std::vector<float> expected{0, 100, 100, 200, 200, 300, 300};
    for (float x : expected) {
        exactSteps(1, 0.125f);
        EXPECT_FLOAT_EQ(shownX(), x);
        EXPECT_EQ(sprite_->contentSize(), (Size{100, 100}));
    }
    // The eighth step reaches 1.0 s, where the action ends and is removed but its last picture
    // stays.
    exactSteps(1, 0.125f);
    EXPECT_FLOAT_EQ(shownX(), 300);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    sprite_->runAction(Animate::create(strip(), 0.25f, true));
    // At 0.75 s the last picture is showing; the original returns only when the full second is
    // over.
    exactSteps(3, 0.25f);
    EXPECT_FLOAT_EQ(shownX(), 300);
    exactSteps(1, 0.25f);
    EXPECT_EQ(sprite_->textureRect(), (Rect{{0, 0}, {50, 50}}));
    EXPECT_EQ(sprite_->contentSize(), (Size{50, 50}));
    EXPECT_EQ(sprite_->texture(), strip_.get());
}

TEST_F(AnimateTest, FramesWithTheirOwnContentSize) {
    // Text made at window resolution: the growing reveal of a line.
    std::vector<AnimationFrame> frames;
    // The pictures are 0, 100 and 200 pixels wide with content 0, 50 and 100 wide, half of each,
    // to match the content scale factor of 2.
    for (int i = 0; i <= 2; ++i) {
        const float width = 200.0f / 2 * i;
        frames.push_back({{strip_, {{0, 0}, {width, 100}}}, Size{width / 2, 50}});
    }
    director_->setContentScaleFactor(2);
    sprite_->runAction(Animate::create(frames, 0.1f));
    // The checks fall at 0.05, 0.15 and 0.35 s: inside the first picture, inside the second and
    // past the end at 0.3 s. This keeps clear of the boundaries, since 0.1 has no exact binary
    // form.
    director_->step(0.05f);
    EXPECT_EQ(sprite_->contentSize(), (Size{0, 50}));
    director_->step(0.1f);
    EXPECT_EQ(sprite_->contentSize(), (Size{50, 50}));
    director_->step(0.2f);
    EXPECT_EQ(sprite_->contentSize(), (Size{100, 50}));
    EXPECT_EQ(sprite_->textureRect().size, (Size{200, 100}));
}

// An animation that kept its place from the first round would still show x 300 here.
TEST_F(AnimateTest, RepeatedAnimationStartsOverFromTheFirstFrame) {
    sprite_->runAction(Repeat::create(Animate::create(strip(), 0.25f), 2));
    exactSteps(5, 0.25f);  // 1.25 s: second round, second picture
    EXPECT_FLOAT_EQ(shownX(), 100);
}

// The action must leave a plain node alone and still last its 0.5 s, so that a sequence around it
// would keep its timing.
TEST_F(ActionTest, AnimateOnANodeThatIsNotASpriteOnlyTakesItsTime) {
    RefPtr<Node> node = addNode();
    RefPtr<Texture> texture = Texture::fromFile("strip.png", "strip.png", {100, 100});
    node->runAction(Animate::create(std::vector<SpriteFrame>{{texture, {{0, 0}, {10, 10}}}}, 0.5f));
    exactSteps(1, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    exactSteps(1, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A bar as the progress-bar node will be: a node that is also a progress target.
class Bar : public Node, public ProgressTarget {
public:
    static RefPtr<Bar> create() { return RefPtr<Bar>(new Bar()); }
    // Counts every call, even one that sets the same value, so a test can tell one write from
    // several.
    void setPercentage(float percent) override {
        percent_ = percent;
        ++changes;
    }
    [[nodiscard]] float percentage() const override { return percent_; }
    int changes = 0;

private:
    Bar() = default;
    float percent_ = 0;
};

TEST_F(ActionTest, ProgressToMovesFromTheCurrentPercentage) {
    RefPtr<Bar> bar = Bar::create();
    scene_->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(2.0f, 80));
    // Halfway from 20 to 80 is 50.
    exactSteps(1, 1.0f);
    EXPECT_FLOAT_EQ(bar->percentage(), 50);
    exactSteps(1, 1.0f);
    EXPECT_FLOAT_EQ(bar->percentage(), 80);
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ProgressFromToAfterAWait) {
    RefPtr<Bar> bar = Bar::create();
    scene_->addChild(bar);
    bar->setPercentage(30);
    bar->runAction(
        Sequence::create({DelayTime::create(2.0f), ProgressFromTo::create(0.5f, 85, 100)}));
    // 1.5 s of the 2 s wait have passed.
    exactSteps(3, 0.5f);
    EXPECT_FLOAT_EQ(bar->percentage(), 30);  // the move has not begun
    // The wait ends at exactly 2.0 s, and in that same step the bar jumps from 30 to the move's
    // start of 85.
    exactSteps(1, 0.5f);
    EXPECT_FLOAT_EQ(bar->percentage(), 85);
    // Half of the 0.5 s move: 85 + 15 / 2 = 92.5.
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(bar->percentage(), 92.5f);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
}

TEST_F(ActionTest, ProgressOfNoDurationSetsTheValueOnTheFirstFrame) {
    RefPtr<Bar> bar = Bar::create();
    scene_->addChild(bar);
    bar->setPercentage(64);
    // Read after the call that set 64, so that only the action's own writes are counted.
    const int changesBefore = bar->changes;
    bar->runAction(ProgressFromTo::create(0, 0, 0));
    frames(1);
    EXPECT_FLOAT_EQ(bar->percentage(), 0);
    EXPECT_EQ(bar->changes, changesBefore + 1);
}

// Both actions run side by side on the node, so both are over after 0.5 s.
TEST_F(ActionTest, ProgressOnAPlainNodeOnlyTakesItsTime) {
    RefPtr<Node> node = addNode();
    node->runAction(ProgressTo::create(0.5f, 50));
    node->runAction(ProgressFromTo::create(0.5f, 0, 50));
    exactSteps(2, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace actiontest
