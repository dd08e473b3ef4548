/*
 * Runs the animations of OriginalAnimation on labels and sprites and checks the size, place,
 * opacity, scale or rotation they leave. Most reveal tests drive the action by hand, calling
 * startWithTarget and then update with a fraction of its length, and compare the width with
 * messageWidth for the same text. The movement tests put a sprite in the scene, start the action
 * and let time pass, looking shortly before and after the moments where something should change.
 * Places are written as fractions of the window.
 */
#include <string>

#include "OverlayFixture.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/kit/OriginalAnimation.h"

namespace overlaytest {
namespace {

using yomika::OriginalAnimation;

class AnimationKitTest : public OverlayTest {
protected:
    // The local pointer is gone on return, so the reference stays valid because the scene holds
    // the sprite as its child.
    engine::Sprite& addItem(float fx, float fy) {
        auto item = engine::Sprite::create("creature.png");
        item->setPosition(yomika::windowPoint(fx, fy));
        engine::Sprite* shown = item.get();
        scene_->addChild(item, 1);
        return *shown;
    }
    // Takes fractions and compares points in a window of 640 by 960, so 0.5, 0.5 means 320, 480.
    // The size is fixed here, so the check does not suit a fixture that overrides windowSize.
    static void expectAt(const engine::Node& node, float fx, float fy, float tolerance = 0.01f) {
        EXPECT_NEAR(node.position().x, fx * 640, tolerance) << "x of " << fx;
        EXPECT_NEAR(node.position().y, fy * 960, tolerance) << "y of " << fy;
    }
};

// --- Typing reveal ---------------------------------------------------------------------------

struct RevealCase {
    const char* name;
    const char* text;
    // Bytes of UTF-8 text divided by three, rounded down, plus one for the empty frame at the
    // start: 15 bytes give 6, and 10 bytes give 4.
    std::size_t frames;
};

class TypingRevealTest : public AnimationKitTest,
                         public ::testing::WithParamInterface<RevealCase> {};

TEST_P(TypingRevealTest, EachFrameCutsThreeBytesMoreOfOneLabelTexture) {
    const RevealCase& c = GetParam();
    const std::string text = c.text;
    const float whole = messageWidth(text);
    // With a width of zero the comparisons below would hold even if nothing were drawn.
    ASSERT_GT(whole, 0);
    auto reveal = OriginalAnimation::MessageAnimation(text);
    ASSERT_EQ(reveal->frameCount(), c.frames);
    EXPECT_FLOAT_EQ(reveal->delayPerFrame(), 0.05f);
    EXPECT_FLOAT_EQ(reveal->duration(), 0.05f * static_cast<float>(c.frames));

    auto label = engine::Label::create("", "HGRMB.TTC", yomika::fontSizeFor(20));
    reveal->startWithTarget(label.get());
    const engine::Texture* texture = nullptr;
    for (std::size_t i = 0; i < c.frames; ++i) {
        // Samples the middle of a frame's share of the time, so rounding at a boundary cannot
        // select its neighbour. With 6 frames, frame 2 is sampled at 2.5 / 6.
        reveal->update((static_cast<float>(i) + 0.5f) / static_cast<float>(c.frames));
        // The cut goes by share of bytes, not by the drawn width of the letters. With 15 bytes,
        // frame 2 shows 6/15 of the label.
        const float expected = whole / static_cast<float>(text.size()) * static_cast<float>(i) * 3;
        EXPECT_NEAR(label->contentSize().width, expected, 0.01) << "frame " << i;
        EXPECT_NEAR(label->textureRect().size.width, expected, 0.01) << "frame " << i;
        EXPECT_GT(label->contentSize().height, 0);
        // Every frame is a cut of the same texture.
        if (i == 0) texture = label->texture();
        EXPECT_EQ(label->texture(), texture);
        // Without this, a label that never received a texture would pass the comparison above,
        // null against null.
        EXPECT_NE(texture, nullptr);
    }
    reveal->update(1.0f);
    // The whole-number division drops leftover bytes, so 10 bytes end at 9/10 of the width.
    // Updating to exactly 1 must stay on the last frame.
    EXPECT_NEAR(label->contentSize().width, whole / text.size() * (text.size() / 3) * 3, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingRevealTest,
    ::testing::Values(
        // Five characters of three bytes: widths 0, 1/5, ... 5/5 of the label.
        RevealCase{"fiveJapanese", "あいうえお", 6},
        // Single-byte characters come three to a frame.
        RevealCase{"ascii", "abcdefghi", 4},
        // 10 bytes: three frames after the empty one, the last byte never shown.
        RevealCase{"asciiRemainder", "abcdefghij", 4},
        RevealCase{"missionClear", "霊障アルバムに追加されたようだ。", 17},
        RevealCase{"levelUp", "ヨミカが成長したようだ。", 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationKitTest, RevealRunsOnALabelMadeEmptyAndEndsOnTheWholeText) {
    auto label = engine::Label::create("", "HGRMB.TTC", yomika::fontSizeFor(20));
    label->setAnchorPoint({0, 0});
    scene_->addChild(label, 4);
    label->runAction(OriginalAnimation::MessageAnimation("あいうえお"));
    frames(1);
    EXPECT_FLOAT_EQ(label->contentSize().width, 0);
    // Six frames of 0.05 s take 0.3 s, so the action has finished by now.
    seconds(0.35f);
    EXPECT_EQ(label->numberOfRunningActions(), 0u);
    EXPECT_NEAR(label->contentSize().width, messageWidth("あいうえお"), 0.01);
    // The reveal swaps the texture shown and leaves the label's string alone, so text() cannot
    // tell what is on screen.
    EXPECT_EQ(label->text(), "");
}

TEST_F(AnimationKitTest, NarrationRevealUsesItsOwnFontAndPace) {
    auto reveal = OriginalAnimation::MessageAnimation2("あいう");
    // Nine bytes make three cuts, plus the empty frame.
    EXPECT_EQ(reveal->frameCount(), 4u);
    EXPECT_FLOAT_EQ(reveal->delayPerFrame(), 0.1f);
    auto label = engine::Label::create("", "fonts/ipamp.ttf", yomika::fontSizeFor(30));
    reveal->startWithTarget(label.get());
    reveal->update(1.0f);
    EXPECT_NEAR(label->contentSize().width, messageWidth("あいう", "fonts/ipamp.ttf", 30), 0.01);
}

TEST_F(AnimationKitTest, EmptyTextOrMissingFontKeepsTheTimingAndShowsNothing) {
    auto empty = OriginalAnimation::MessageAnimation("");
    EXPECT_EQ(empty->frameCount(), 1u);
    std::filesystem::remove(folder_ / "HGRMB.TTC");
    // The font was already used by the reveal above, so deleting its file is not enough: a cached
    // copy could still serve the next one.
    engine::fontCache().clear();
    auto noFont = OriginalAnimation::MessageAnimation("あいう");
    EXPECT_EQ(noFont->frameCount(), 4u);
    // A sprite with a picture has a size of its own, so a size of zero has to come from the
    // reveal.
    auto label = engine::Sprite::create("creature.png");
    for (auto* reveal : {empty.get(), noFont.get()}) {
        reveal->startWithTarget(label.get());
        reveal->update(1.0f);
        EXPECT_FLOAT_EQ(label->contentSize().width, 0);
        EXPECT_FLOAT_EQ(label->contentSize().height, 0);
    }
}

class SmallWindowRevealTest : public AnimationKitTest {
protected:
    // Half the usual width and height, which changes both the content scale and the font size
    // derived from the window.
    engine::Size windowSize() const override { return {320, 480}; }
};

TEST_F(SmallWindowRevealTest, TextIsShownAtWindowResolutionWhateverTheContentScale) {
    // A 320-wide window has a content scale of 2; text is rendered at window size, so its
    // frames must not be halved as pictures are.
    ASSERT_FLOAT_EQ(director_->contentScaleFactor(), 2);
    auto label = engine::Label::create("", "HGRMB.TTC", yomika::fontSizeFor(20));
    auto reveal = OriginalAnimation::MessageAnimation("あいうえお");
    reveal->startWithTarget(label.get());
    reveal->update(1.0f);
    const float whole = messageWidth("あいうえお");
    EXPECT_NEAR(label->contentSize().width, whole, 0.01);
    // The font follows the window: size 20 at 480 wide is 13.3 pixels at 320.
    EXPECT_LT(whole, messageWidth("あいうえお", "HGRMB.TTC", 30));
}

// --- Movements -------------------------------------------------------------------------------

TEST_F(AnimationKitTest, NovelArrowBlinksForEver) {
    engine::Sprite& arrow = addItem(0.88f, 0.36f);
    arrow.runAction(OriginalAnimation::novelArrowAnimation());
    seconds(1.0f);
    EXPECT_LT(arrow.opacity(), 10);
    seconds(1.0f);
    EXPECT_GT(arrow.opacity(), 245);
    // This brings the total to 32.5 s: sixteen blinks of 2 s and a quarter of the next, when the
    // arrow is about half faded. An action that ended after a set number of blinks would fail the
    // count below.
    seconds(30.5f);
    EXPECT_EQ(arrow.numberOfRunningActions(), 1u);
    EXPECT_LT(arrow.opacity(), 140);
}

TEST_F(AnimationKitTest, CareMeterSlidesOffTwice) {
    engine::Sprite& meter = addItem(0.6f, 0.85f);
    auto slide = OriginalAnimation::dollGaugeAnimation(3.0);
    EXPECT_FLOAT_EQ(slide->duration(), 6.0f);
    meter.runAction(slide);
    // Just after the first of the two 3 s slides. The meter is still at 704 points, past the right
    // edge, so the second slide does not bring it back to its starting place.
    seconds(3.1f);
    EXPECT_NEAR(meter.position().x, 1.1f * 640, 1.0f);
    seconds(3.0f);
    EXPECT_EQ(meter.numberOfRunningActions(), 0u);
    expectAt(meter, 1.1f, 0.85f);
}

TEST_F(AnimationKitTest, PraiseFliesIntoTheExperienceBarAndFades) {
    engine::Sprite& praise = addItem(0.5f, 0.5f);
    auto flight = OriginalAnimation::GoodEffectAnimation();
    EXPECT_FLOAT_EQ(flight->duration(), 4.0f);
    praise.runAction(flight);
    // The checks fall at 1.9, 3.1 and 4.1 s: still waiting at the start, arrived but hardly faded,
    // and fully faded after the 4 s end.
    seconds(1.9f);
    expectAt(praise, 0.5f, 0.5f);
    seconds(1.2f);
    expectAt(praise, 0.8f, 0.79f);
    EXPECT_GT(praise.opacity(), 200);
    seconds(1.0f);
    EXPECT_EQ(praise.opacity(), 0);
}

TEST_F(AnimationKitTest, DrivenAwayCreatureWaitsThenFlies) {
    engine::Sprite& creature = addItem(0.3f, 0.35f);
    auto flight = OriginalAnimation::BlackCreature1ResultAnimation();
    EXPECT_FLOAT_EQ(flight->duration(), 2.0f);
    creature.runAction(flight);
    // Looks at 0.9 s, while the creature still waits, and at 2.1 s, after the 2 s action is over.
    seconds(0.9f);
    expectAt(creature, 0.3f, 0.35f);
    seconds(1.2f);
    expectAt(creature, 0.8f, 0.79f);
}

TEST_F(AnimationKitTest, MissionEightLoopsClockwiseFromTheTopCentre) {
    engine::Sprite& item = addItem(0.5f, 0.75f);
    yomika::OriginalAnimation::CurseMission8Animation(item);
    // The ends of the four quarters, each 0.6 s.
    const float ends[4][2] = {{0.75f, 0.6f}, {0.5f, 0.45f}, {0.25f, 0.6f}, {0.5f, 0.75f}};
    // Halfway through the first quarter. A loop in the other direction would have x below the
    // middle here.
    seconds(0.3f);
    EXPECT_GT(item.position().x, 0.6f * 640);  // first to the right
    EXPECT_GT(item.position().y, 0.6f * 960);
    seconds(0.3f);
    for (int q = 0; q < 4; ++q) {
        // The two waits of 0.3 s above already reached the end of the first quarter, so the first
        // pass must not wait again.
        if (q > 0) seconds(0.6f);
        // The item is still moving when sampled, so a point of leeway is allowed; the check after
        // the loop uses the strict tolerance.
        expectAt(item, ends[q][0], ends[q][1], 1.0f);
    }
    // Carries the time just past the last quarter so that the finished action is removed.
    frames(2);
    EXPECT_EQ(item.numberOfRunningActions(), 0u);
    expectAt(item, 0.5f, 0.75f);
}

struct MissionMoveCase {
    const char* name;
    // The function starts the action on the node itself and returns nothing, so the test can
    // follow it only through the node.
    void (*animation)(engine::Node&);
    float seconds;
    float endX, endY;
    float scale, rotation;
};

class MissionMoveTest : public AnimationKitTest,
                        public ::testing::WithParamInterface<MissionMoveCase> {};

TEST_P(MissionMoveTest, EndsAtItsPlace) {
    const MissionMoveCase& c = GetParam();
    // All cases start from this place. Case eleven ends here too, since it turns the item without
    // moving it.
    engine::Sprite& item = addItem(0.4f, 0.4f);
    c.animation(item);
    // Stops 0.1 s short of the end and then goes 0.1 s past it, so an action that is clearly too
    // short or too long fails one of the two counts.
    seconds(c.seconds - 0.1f);
    // A count of one also means that a movement made of several steps has to run as a single
    // action.
    EXPECT_EQ(item.numberOfRunningActions(), 1u);
    seconds(0.2f);
    EXPECT_EQ(item.numberOfRunningActions(), 0u);
    expectAt(item, c.endX, c.endY);
    EXPECT_FLOAT_EQ(item.scaleX(), c.scale);
    EXPECT_FLOAT_EQ(item.rotation(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionMoveTest,
    ::testing::Values(
        MissionMoveCase{"two", OriginalAnimation::CurseMission2Animation, 0.5f, 0.22f, 0.35f, 1, 0},
        MissionMoveCase{"four", OriginalAnimation::CurseMission4Animation, 1.5f, 0.45f, 0.5f, 6, 0},
        // Eight shakes of 0.4 s end on the middle of the three places.
        MissionMoveCase{"six", OriginalAnimation::CurseMission6Animation, 3.2f, 0.17f, 0.78f, 1, 0},
        MissionMoveCase{"seven", OriginalAnimation::CurseMission7Animation, 3.0f, 0, 0.63f, 1, 0},
        MissionMoveCase{"eleven", OriginalAnimation::CurseMission11Animation, 0.5f, 0.4f, 0.4f, 1,
                        -90}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace overlaytest
