/*
 * Checks the message overlay from opening to release: an event picks the line, the line is typed
 * into the frame, and a tap on the frame or a returnLayer event closes the layer. Closing may post
 * tutorialReturning, depending on the reply shown, and levelUpEvent, depending on the saved exe
 * value. The tests post events through the shared event centre, so they also check that a closed
 * layer no longer reacts. A closed layer can still be read until the next frame runs, which frees
 * it.
 */
#include <string>

#include "OverlayFixture.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/MessageLayer.h"

namespace overlaytest {
namespace {

using yomika::MessageLayer;
namespace saved = yomika::saved;

class MessageLayerTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // posts() answers 0 for a name that was not counted, so an expected 0 has meaning only for
        // names subscribed here.
        countPosts({"levelUpEvent", "tutorialReturning"});
    }
    // As the main scene does: a new layer at z 70, tag 19, then the event of its text.
    MessageLayer& open(const char* event = nullptr) {
        return addOverlay<MessageLayer>(70, 19, event);
    }
    static std::vector<engine::Label*> lines(const MessageLayer& layer) { return labelsOf(layer); }
};

TEST_F(MessageLayerTest, OpensWithTheFrameAndBlinkingArrowAndTakesEveryTouch) {
    int* beneath = addTouchCounter();
    MessageLayer& layer = open();
    EXPECT_EQ(layer.className(), "MessageLayer");
    const engine::Node* backdrop = layer.childByTag(2);
    const engine::Node* frame = layer.childByTag(3);
    const engine::Node* arrow = layer.childByTag(4);
    ASSERT_TRUE(backdrop && frame && arrow);
    EXPECT_EQ(backdrop->opacity(), 0);
    EXPECT_EQ(backdrop->zOrder(), 1);
    EXPECT_EQ(frame->zOrder(), 2);
    EXPECT_EQ(arrow->zOrder(), 3);
    EXPECT_FLOAT_EQ(frame->position().x, 320);
    EXPECT_FLOAT_EQ(frame->position().y, 0.4f * 960);
    EXPECT_FLOAT_EQ(arrow->position().x, 0.88f * 640);
    EXPECT_FLOAT_EQ(arrow->position().y, 0.36f * 960);
    EXPECT_EQ(arrow->numberOfRunningActions(), 1u);
    EXPECT_FALSE(layer.tutorialReturnFlag());
    tapAt(0.5f, 0.9f);
    tapAt(0.5f, 0.4f);
    EXPECT_EQ(*beneath, 0);
}

// tutorialReturn is the flag the layer must hold once the event has arrived; it decides whether
// closing posts tutorialReturning.
struct MessageCase {
    const char* event;
    const char* text;
    bool tutorialReturn;
};

class MessageTextTest : public MessageLayerTest,
                        public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTextTest, EventTypesItsLineIntoTheFrame) {
    const MessageCase& c = GetParam();
    MessageLayer& layer = open(c.event);
    auto shown = lines(layer);
    ASSERT_EQ(shown.size(), 1u);
    engine::Label& line = *shown[0];
    EXPECT_EQ(line.zOrder(), 4);
    EXPECT_EQ(line.fontName(), "HGRMB.TTC");
    // The size 20 belongs to a window 480 wide; at 640 it becomes 26.67.
    EXPECT_FLOAT_EQ(line.fontSize(), 20.0f * 640 / 480);
    EXPECT_FLOAT_EQ(line.anchorPoint().x, 0);
    EXPECT_FLOAT_EQ(line.anchorPoint().y, 0);
    EXPECT_FLOAT_EQ(line.position().x, 0.1f * 640);
    EXPECT_FLOAT_EQ(line.position().y, 0.41f * 960);
    EXPECT_EQ(layer.tutorialReturnFlag(), c.tutorialReturn);
    // The label names the line it reveals, and shows nothing of it before the reveal starts.
    EXPECT_EQ(line.text(), c.text);
    EXPECT_FLOAT_EQ(line.contentSize().width, 0);

    // Each character in these texts takes three bytes in UTF-8, so the 33 bytes of the
    // makeGoodMessage line give 11 characters.
    const std::size_t characters = std::string(c.text).size() / 3;
    // Two frames last 0.033 s, less than one typing step of 0.05 s, so the line cannot be whole
    // yet.
    frames(2);
    EXPECT_LT(line.contentSize().width, messageWidth(c.text));
    // One step per character and one for the empty start: 11 characters wait 0.6 s, after which
    // the typing action must have ended and been removed.
    seconds(0.05f * static_cast<float>(characters + 1));
    EXPECT_EQ(line.numberOfRunningActions(), 0u);
    EXPECT_NEAR(line.contentSize().width, messageWidth(c.text), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MessageTextTest,
    ::testing::Values(MessageCase{"makeGoodMessage", "人形は満足したようだ。", true},
                      MessageCase{"makeNoGoodMessage", "そのお世話では不満のようだ", false},
                      MessageCase{"makeNormalMessage", "お世話の必要はないようだ", false},
                      MessageCase{"makeContinueMessage", "人形はまだ満足していないようだ。", true},
                      MessageCase{"missionClearMessage", "霊障アルバムに追加されたようだ。",
                                  false}),
    [](const auto& info) { return std::string(info.param.event); });

TEST_F(MessageLayerTest, TapOnTheFrameClosesAndPostsTutorialReturning) {
    for (int exe : {99, 100}) {
        // The counting subscriptions last for the whole test, so without this the second round
        // would add to the posts of the first.
        posts_.clear();
        saved::set(saved::exe, exe);
        MessageLayer& layer = open("makeGoodMessage");
        frames(1);
        tapAt(0.5f, 0.4f);
        EXPECT_FALSE(layer.isVisible());
        EXPECT_FALSE(layer.hasTouchListener());
        EXPECT_EQ(posts("tutorialReturning"), 1);
        // The good message continues the tutorial in both rounds, but the level-up needs the full
        // 100: exe 99 gives no post, exe 100 gives one.
        EXPECT_EQ(posts("levelUpEvent"), exe == 100 ? 1 : 0) << "exe " << exe;
        // Closed, it leaves the scene.
        EXPECT_EQ(layer.parent(), nullptr);
    }
}

TEST_F(MessageLayerTest, FrameEdgesCountAsInside) {
    MessageLayer& layer = open("makeNormalMessage");
    const engine::Rect box = layer.childByTag(3)->boundingBox();
    // The bottom right corner lies exactly on two edges at once, so the hit test must include both
    // the largest x and the smallest y.
    tapAt({box.origin.x + box.size.width, box.origin.y});
    EXPECT_FALSE(layer.isVisible());
}

TEST_F(MessageLayerTest, TapOutsideTheFrameDoesNothingAndTheLayerKeepsEveryTouch) {
    int* beneath = addTouchCounter();
    MessageLayer& layer = open("makeNormalMessage");
    // Set after the layer has opened and still honoured by the closing tap below, so the layer
    // must not take exe at creation.
    saved::set(saved::exe, 100);
    tapAt(0.5f, 0.8f);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_TRUE(layer.hasTouchListener());
    EXPECT_EQ(posts("levelUpEvent"), 0);
    EXPECT_EQ(*beneath, 0);
    // A normal reply does not continue the tutorial, a full gauge still levels up.
    tapAt(0.5f, 0.4f);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_EQ(posts("tutorialReturning"), 0);
    EXPECT_EQ(posts("levelUpEvent"), 1);
    // Closed, it no longer takes touches.
    tapAt(0.5f, 0.4f);
    EXPECT_EQ(*beneath, 1);
}

TEST_F(MessageLayerTest, ReturnLayerRightAfterOpeningClosesAtOnce) {
    saved::set(saved::exe, 100);
    // The layer gets no text event first, so no reply has set the tutorial flag; the level-up
    // depends on exe alone. The close happens inside the post, before another frame runs.
    MessageLayer& layer = open("returnLayer");
    EXPECT_FALSE(layer.isVisible());
    EXPECT_TRUE(lines(layer).empty());
    EXPECT_EQ(posts("levelUpEvent"), 1);
    EXPECT_EQ(posts("tutorialReturning"), 0);
}

TEST_F(MessageLayerTest, AClosedLayerIsGoneAfterTheFrameAndHearsNoLaterBroadcast) {
    MessageLayer& first = open("makeGoodMessage");
    tapAt(0.5f, 0.4f);
    ASSERT_EQ(first.parent(), nullptr);
    EXPECT_EQ(posts("tutorialReturning"), 1);
    frames(1);  // released at the end of the frame

    // The next reply's event and its close reach only the open layer: the good message
    // shown long ago does not continue the tutorial again.
    MessageLayer& second = open("makeNormalMessage");
    EXPECT_EQ(lines(second).size(), 1u);
    saved::set(saved::exe, 100);
    events_.post("returnLayer");
    EXPECT_FALSE(second.isVisible());
    // The count still stands at the one post from the first layer. Had that layer heard this
    // returnLayer, its good message would have made it two.
    EXPECT_EQ(posts("tutorialReturning"), 1);
    EXPECT_EQ(posts("levelUpEvent"), 1);
}

TEST_F(MessageLayerTest, LayerStopsListeningWhenDestroyed) {
    MessageLayer& layer = open("makeGoodMessage");
    EXPECT_EQ(events_.subscriberCount("returnLayer"), 1u);
    // Taken out by the scene tree rather than closed, so no closing post has been made. The good
    // message set the flag, so a layer still listening would post tutorialReturning below.
    layer.removeFromParent();
    frames(1);  // released at the end of the frame
    EXPECT_EQ(events_.subscriberCount("returnLayer"), 0u);
    EXPECT_EQ(events_.subscriberCount("makeGoodMessage"), 0u);
    events_.post("returnLayer");
    EXPECT_EQ(posts("tutorialReturning"), 0);
}

TEST_F(MessageLayerTest, ReplyCanBeClosedBeforeItHasFinishedTyping) {
    MessageLayer& layer = open("missionClearMessage");
    frames(3);
    // A weak reference does not keep the layer alive and turns null once it is freed, so it can be
    // asked after the frames below, when the plain reference no longer may be used.
    const engine::WeakRef<MessageLayer> closed(&layer);
    tapAt(0.5f, 0.4f);
    EXPECT_FALSE(layer.isVisible());
    // The typing stops with the layer, which is freed after the frame.
    seconds(1.0f);
    EXPECT_EQ(closed.get(), nullptr);
}

TEST_F(MessageLayerTest, LongTextContinuesOnTheNextLinesASecondApart) {
    MessageLayer& layer = open();
    // 25 characters of three bytes: 19 on the first line, 6 on the second.
    const std::string first = "あいうえおかきくけこさしすせそたちつて";
    const std::string second = "なにぬねのは";
    layer.textAnimationMessage(first + second);
    auto shown = lines(layer);
    ASSERT_EQ(shown.size(), 2u);
    const float size = 20.0f * 640 / 480;
    EXPECT_FLOAT_EQ(shown[1]->position().x, 0.1f * 640);
    // A line step is 1.1 times the font size: 1.1 * 26.67 = 29.33 below the first line, so 393.6
    // becomes 364.27.
    EXPECT_NEAR(shown[1]->position().y, 0.41f * 960 - 1.1f * size, 0.01);
    // Nineteen characters at 0.05 s are whole after 0.95 s, while the second line starts at 1 s;
    // 59 frames land between the two. The next 30 frames cover the 0.3 s that its six characters
    // need.
    seconds(0.99f);
    EXPECT_NEAR(shown[0]->contentSize().width, messageWidth(first), 0.01);
    EXPECT_FLOAT_EQ(shown[1]->contentSize().width, 0);
    seconds(0.5f);
    EXPECT_NEAR(shown[1]->contentSize().width, messageWidth(second), 0.01);
}

TEST_F(MessageLayerTest, LinesNeverEndInsideACharacter) {
    MessageLayer& layer = open();
    // One ASCII letter first: byte 57 falls inside the 19th Japanese character, which moves
    // to the second line whole.
    std::string text = "a";
    // The text has 61 bytes. The letter and 18 characters fill 55, and the 19th would take bytes
    // 56 to 58, across the limit of 57, so the first line ends at 55.
    text += "あいうえおかきくけこさしすせそたちつてと";
    layer.textAnimationMessage(text);
    auto shown = lines(layer);
    ASSERT_EQ(shown.size(), 2u);
    seconds(2.5f);
    // The reveal ends after 18 steps of three bytes, so the expected width is 54/55 of the full
    // line.
    EXPECT_NEAR(shown[0]->contentSize().width,
                messageWidth("aあいうえおかきくけこさしすせそたちつ") / 55.0f * 18 * 3, 0.01);
    EXPECT_NEAR(shown[1]->contentSize().width, messageWidth("てと"), 0.01);
}

TEST_F(MessageLayerTest, TextBeyondThreeLinesIsCutOff) {
    MessageLayer& layer = open();
    std::string text;
    // At 19 characters a line, 70 would need four lines: 19, 19, 19 and 13.
    for (int i = 0; i < 70; ++i)
        text += "あ";
    layer.textAnimationMessage(text);
    EXPECT_EQ(lines(layer).size(), 3u);
}

}  // namespace
}  // namespace overlaytest
