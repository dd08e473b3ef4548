/*
 * Lays out a help-call page and handles what surrounds a post. The saved time snsTimeCheck links
 * the two ends of a post: reportPost writes it on success and postedRecently measures from it.
 * Results and requests leave the page as posted events, and the return button only silences and
 * hides it.
 */
#include "game/menus/HelpCallPage.h"

#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/time/Clock.h"
#include "game/Events.h"
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"
#include "game/kit/ScreenShot.h"
#include "game/menus/MenuText.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/PopUpLayer.h"

namespace yomika {

// With the limit at 86400, an elapsed time of 86400 still counts as recent and 86401 does not; a
// negative one passes the same test.
bool HelpCallPage::postedRecently() {
    const std::int64_t elapsed = saved::secondsSince(saved::snsTimeCheck);
    return elapsed <= kSecondsBetweenPosts;
}

std::string HelpCallPage::screenShotPath() {
    return screenShotFile().string();
}

// The board is positioned before the text, whose place is worked out from it.
void HelpCallPage::makePage(const char* title, const char* info, float infoY, int boardZ,
                            int boardTag) {
    setUpMenuLayer();
    addBackdropAndPanel("menubackground3.png");
    auto board = engine::Sprite::create("space_twitter.png");
    const float wrapWidth = wrapWidthOn(board.get());
    if (board) {
        board->setPosition(windowPoint(0.5f, 0.65f));
        addChild(board, boardZ, boardTag);
    }
    if (auto label = engine::Label::create(title, "fonts/ipamp.ttf", fontSizeFor(30))) {
        label->setPosition(windowPoint(0.5f, 0.82f));
        keepOnPanel(*label);
        addChild(label, 7);
    }
    if (auto text = makeMenuText(info, 18, wrapWidth)) {
        text->setPosition(pointOnPicture(board.get(), {0.19f, infoY}));
        if (board) keepTextInside(*text, *board);
        addChild(text, 7);
    }
}

void HelpCallPage::addReturnButton(int itemTag) {
    addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY, itemTag,
              [this](engine::MenuItem& b) { subMenuButtonOn5(b); });
}

void HelpCallPage::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    setVisible(false);
}

// The notice is added first, so it is already under its tag when the event goes out. The event is
// posted even if no notice was made.
void HelpCallPage::showNotice(const char* event, int z, int tag) {
    if (auto notice = PopUpLayer::create()) addChild(notice, z, tag);
    engine::events().post(event);
}

// The off event follows whatever the save returned, so the two light events stay paired.
void HelpCallPage::photographRoom() {
    engine::events().post(event::switchLiteOnScreenShot);
    // A failed photograph leaves no file; the host then cannot post, and says so.
    (void)saveScreenShot();
    engine::events().post(event::switchLiteOffScreenShot);
}

// A failed post returns before the time is stored, so it does not start a new waiting period.
void HelpCallPage::reportPost(bool posted) {
    if (!posted) {
        engine::events().post(event::snsErrorMessage1);
        return;
    }
    engine::events().post(event::snsSuccessEvent);
    saved::set(saved::snsTimeCheck, static_cast<int>(engine::clock().now()));
}

}  // namespace yomika
