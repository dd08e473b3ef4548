/*
 * Checks a dialog that opens with a dimmed backdrop, a panel and an OK button, takes its notice
 * from an event, and closes on the button. The notice arrives after the dialog has joined the
 * scene, so every dialog open at that moment receives it. While open, the dialog swallows taps
 * wherever they land; once closed, it lets them through, and the next frame releases it together
 * with its subscriptions.
 */
#include <string>

#include "OverlayFixture.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "game/overlays/PopUpLayer.h"

namespace overlaytest {
namespace {

using yomika::PopUpLayer;

class PopUpLayerTest : public OverlayTest {
protected:
    PopUpLayer& open(const char* event = nullptr) { return addOverlay<PopUpLayer>(72, 49, event); }
    static std::vector<engine::Label*> notices(const PopUpLayer& layer) { return labelsOf(layer); }
    // Window fractions of a point on the OK button; the height matches the 0.4 * 960 checked for
    // its position.
    static constexpr float kOkX = 0.5f, kOkY = 0.4f;
};

TEST_F(PopUpLayerTest, OpensWithBackdropPanelAndOkButton) {
    PopUpLayer& layer = open();
    EXPECT_EQ(layer.className(), "PopUpLayer");
    const engine::Node* backdrop = layer.childByTag(2);
    const engine::Node* panel = layer.childByTag(3);
    const engine::Node* ok = layer.childByTag(4);
    ASSERT_TRUE(backdrop && panel && ok);
    EXPECT_EQ(backdrop->opacity(), 160);
    EXPECT_EQ(backdrop->zOrder(), 1);
    EXPECT_EQ(panel->zOrder(), 2);
    EXPECT_EQ(ok->zOrder(), 4);
    EXPECT_FLOAT_EQ(panel->position().y, 0.65f * 960);
    EXPECT_FLOAT_EQ(ok->position().y, 0.4f * 960);
    EXPECT_TRUE(notices(layer).empty());
}

// wrapped marks the texts that hold a line break. They are laid out in a box of fixed width and
// sit slightly to the right, at 0.51 * 640 = 326.4 instead of 320.
struct NoticeCase {
    const char* event;
    const char* text;
    bool wrapped;
};

class NoticeTest : public PopUpLayerTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTest, EventAddsItsNotice) {
    const NoticeCase& c = GetParam();
    PopUpLayer& layer = open(c.event);
    auto shown = notices(layer);
    ASSERT_EQ(shown.size(), 1u);
    const engine::Label& notice = *shown[0];
    EXPECT_EQ(notice.text(), c.text);
    // Above the panel at 2 and below the button at 4, so the text cannot cover the button.
    EXPECT_EQ(notice.zOrder(), 3);
    EXPECT_EQ(notice.fontName(), "HGRMB.TTC");
    EXPECT_FLOAT_EQ(notice.fontSize(), 22.0f * 640 / 480);
    EXPECT_FLOAT_EQ(notice.position().x, (c.wrapped ? 0.51f : 0.5f) * 640);
    EXPECT_FLOAT_EQ(notice.position().y, 0.65f * 960);
    EXPECT_FLOAT_EQ(notice.anchorPoint().x, 0.5f);
    if (c.wrapped) {
        // Broken at the line break, inside 0.9 of the panel's 500 pixels, height from the text.
        EXPECT_FLOAT_EQ(notice.dimensions().width, 450);
        EXPECT_FLOAT_EQ(notice.dimensions().height, 0);
        EXPECT_FLOAT_EQ(notice.contentSize().width, 450);
        // The text's own break gives two lines, but more are allowed: at size 29.33 a row of 16
        // full-width characters may not fit into 450 pixels.
        EXPECT_GE(notice.lines().size(), 2u);
        EXPECT_EQ(notice.horizontalAlignment(), engine::TextAlign::center);
    } else {
        EXPECT_EQ(notice.lines().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, NoticeTest,
    ::testing::Values(NoticeCase{"makePopUpMessage1", "Twitterの設定がされていません", false},
                      NoticeCase{"makePopUpMessage2", "Twitterの設定を解除しました", false},
                      NoticeCase{"makePopUpMessage3", "Facebookの設定がされていません", false},
                      NoticeCase{"makePopUpMessage4",
                                 "投稿ができません。\n設定を見直してください。", true},
                      NoticeCase{"makePopUpMessage5",
                                 "投稿できません。\n時間を置いてから投稿してください", true}),
    [](const auto& info) { return std::string(info.param.event); });

TEST_F(PopUpLayerTest, WrappedNoticeWrapsAgainInsideAnarrowPanel) {
    // Replaces the 500 pixel picture from SetUp, and must come before open(), which builds the
    // panel from it; the box then becomes 0.9 * 200 = 180.
    makePicture("popupbackground.png", 200, 300);  // 0.9 of it holds fewer than 9 characters
    PopUpLayer& layer = open("makePopUpMessage5");
    auto shown = notices(layer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->dimensions().width, 180);
    // The text has a single line break, so a third line can come only from wrapping at the width.
    EXPECT_GT(shown[0]->lines().size(), 2u);
}

TEST_F(PopUpLayerTest, OnlyTheOkButtonCloses) {
    int* beneath = addTouchCounter();

    PopUpLayer& layer = open("makePopUpMessage1");
    tapAt(0.5f, 0.65f);  // on the panel
    tapAt(0.1f, 0.1f);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(*beneath, 0);
    tapAt(kOkX, kOkY);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_FALSE(layer.hasTouchListener());
    // A closed dialog leaves the scene.
    EXPECT_EQ(layer.parent(), nullptr);
    // The same point was swallowed while the dialog was open, so the count of 1 comes from this
    // tap alone.
    tapAt(0.1f, 0.1f);
    EXPECT_EQ(*beneath, 1);
}

TEST_F(PopUpLayerTest, TwoDialogsBothTakeTheNoticeAndCloseOneAtATime) {
    // Opened without an event, so its notice can come only from the one posted for the second
    // dialog.
    PopUpLayer& first = open();
    PopUpLayer& second = open("makePopUpMessage3");
    EXPECT_EQ(notices(first).size(), 1u);
    EXPECT_EQ(notices(second).size(), 1u);
    // The later dialog is served first and swallows the tap.
    tapAt(kOkX, kOkY);
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(first.isVisible());
    // The same point again: with the second dialog gone, the tap now reaches the first.
    tapAt(kOkX, kOkY);
    EXPECT_FALSE(first.isVisible());
}

TEST_F(PopUpLayerTest, AClosedDialogIsGoneAfterTheFrameAndHearsNoLaterNotice) {
    PopUpLayer& first = open("makePopUpMessage2");
    tapAt(kOkX, kOkY);
    ASSERT_EQ(first.parent(), nullptr);
    frames(1);  // released at the end of the frame
    // The first dialog was shown a different notice, so this also proves that it gave up the
    // subscriptions it had not used.
    EXPECT_EQ(events_.subscriberCount("makePopUpMessage4"), 0u);

    PopUpLayer& second = open("makePopUpMessage4");
    EXPECT_EQ(notices(second).size(), 1u);
    EXPECT_EQ(events_.subscriberCount("makePopUpMessage4"), 1u);
}

}  // namespace
}  // namespace overlaytest
