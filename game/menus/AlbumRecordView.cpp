/*
 * Fills one reusable layer with a single album record at a time. makeMenulv clears the previous
 * record, then builds title, picture, frame, text and return button from the design, noting each
 * part in record_. The return button empties that list and hides the layer, which itself stays for
 * the next record. makeMenulv does not make the layer visible again; the album does that before it
 * posts the entry's event.
 */
#include "game/menus/AlbumRecordView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"
#include "game/menus/MenuText.h"

namespace yomika {
namespace {

std::string formatted(const char* format, int number) {
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

AlbumRecordView::~AlbumRecordView() {
    engine::events().unsubscribeAll(this);
}

void AlbumRecordView::setUpView() {
    setUpMenuLayer();
}

void AlbumRecordView::makeBackGround() {
    addBackdropAndPanel("menubackground2.png");
}

void AlbumRecordView::on(const char* event, std::function<void()> handler) {
    engine::events().subscribe(this, event, std::move(handler));
}

void AlbumRecordView::clearRecord() {
    // Removal goes by pointer, not by tag, because the picture and the frame share kPictureTag.
    for (engine::Node* node : record_)
        removeChild(node);
    record_.clear();
}

void AlbumRecordView::makeMenulv(int entry) {
    // A number without a text leaves the record on show untouched.
    if (entry < 1 || entry > static_cast<int>(design_.texts.size())) return;
    registerForTouches();
    clearRecord();
    shownEntry_ = entry;

    if (auto title = engine::Label::create(formatted(design_.titleFormat, entry), "fonts/ipamp.ttf",
                                           fontSizeFor(30))) {
        title->setPosition(windowPoint(0.5f, design_.titleY));
        keepOnPanel(*title);
        record_.push_back(title.get());
        addChild(title, kRecordZ, kTitleTag);
    }
    if (auto picture = engine::Sprite::create(formatted(design_.picturePattern, entry))) {
        picture->setScale(design_.pictureScale);
        picture->setPosition(windowPoint(0.5f, design_.pictureY));
        record_.push_back(picture.get());
        addChild(picture, kRecordZ, kPictureTag);
    }
    // The frame is created ahead of the text because the wrap width is taken from it.
    auto frame = engine::Sprite::create(design_.framePicture);
    const float wrapWidth = wrapWidthOn(frame.get());
    if (frame) {
        frame->setPosition(windowPoint(0.5f, design_.frameY));
        record_.push_back(frame.get());
        addChild(frame, kRecordZ, kPictureTag);
    }
    // With lowerTextEntries holding 3 and 5, entry 5 sits at lowerTextY and entry 4 at textY.
    const bool lower = std::find(design_.lowerTextEntries.begin(), design_.lowerTextEntries.end(),
                                 entry) != design_.lowerTextEntries.end();
    if (auto text =
            makeMenuText(design_.texts[static_cast<std::size_t>(entry - 1)], 20, wrapWidth)) {
        text->setPosition(
            pointOnPicture(frame.get(), {0.19f, lower ? design_.lowerTextY : design_.textY}));
        // Comes after setPosition, since it works on the text where it has been placed.
        if (frame) keepTextInside(*text, *frame);
        record_.push_back(text.get());
        addChild(text, kRecordZ, kTextTag);
    }
    if (engine::Menu* close =
            addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY,
                      kCloseButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn5(b); }))
        record_.push_back(close);
}

// The return button is part of record_, so it goes too and is built anew with the next record.
// shownEntry_ keeps the last number, so it does not tell whether a record is open.
void AlbumRecordView::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    clearRecord();
    setVisible(false);
}

}  // namespace yomika
