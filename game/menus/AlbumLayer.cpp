/*
 * Shows an album one page at a time inside a single menu layer, rebuilding the contents whenever a
 * page is asked for. makeSubMenuButton replaces the title, slots and return button, and makeArrow
 * then sets the arrows from currentPage_. An arrow press hides the layer and calls askForPage, so
 * the page number changes only when makeSubMenuButton runs again. Slots and return button are
 * tracked in pageNodes_, while the title and arrows are found by tag. An unlocked slot leads to
 * openEntry, which readies the entry view and then posts the entry's event.
 */
#include "game/menus/AlbumLayer.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"

namespace yomika {
namespace {

// Window fractions by slot index: slots 0 and 1 share the row at 0.65, slots 2 and 3 the row at
// 0.46.
constexpr std::array<engine::Vec2, AlbumLayer::kSlotsPerPage> kSlotPlaces = {
    engine::Vec2{0.3f, 0.65f}, {0.7f, 0.65f}, {0.3f, 0.46f}, {0.7f, 0.46f}};

// The format must take exactly one int; a result longer than 95 characters is cut.
std::string formatted(const char* format, int number) {
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

engine::Vec2 at(engine::Vec2 fraction) {
    return yomika::windowPoint(fraction.x, fraction.y);
}

}  // namespace

AlbumLayer::~AlbumLayer() {
    engine::events().unsubscribeAll(this);
}

void AlbumLayer::setUpAlbum() {
    setUpMenuLayer();
}

void AlbumLayer::makeBackGround() {
    addBackdropAndPanel("menubackground2.png");
    currentPage_ = 0;
}

void AlbumLayer::on(const char* event, std::function<void()> handler) {
    engine::events().subscribe(this, event, std::move(handler));
}

// Entry 1 is at index 0, and a number outside the list counts as locked. The saved state is read
// at each call, so a page built earlier can show an older answer.
bool AlbumLayer::unlocked(int entry) const {
    if (entry < 1 || entry > static_cast<int>(design_.entries.size())) return false;
    const AlbumEntry& e = design_.entries[static_cast<std::size_t>(entry - 1)];
    return e.byFlag ? saved::get(e.flag) : saved::get(saved::level) >= e.fromLevel;
}

void AlbumLayer::makeSubMenuButton(int page) {
    if (page < 1 || page > design_.pages) return;
    registerForTouches();
    currentPage_ = page;

    removeChildByTag(design_.titleTag);
    if (auto title = engine::Label::create(formatted(design_.titleFormat, page), "fonts/ipamp.ttf",
                                           yomika::fontSizeFor(30))) {
        title->setPosition(yomika::windowPoint(0.5f, 0.82f));
        keepOnPanel(*title);
        addChild(title, kTitleZ, design_.titleTag);
    }

    // The old page has to go before the new slots are added, since both use pageNodes_. Page 2
    // then starts at entry (2 - 1) * 4 + 0 + 1 = 5 and ends at 8.
    leavePage();
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
        addSlot(slot, (page - 1) * kSlotsPerPage + slot + 1);
    if (engine::Menu* back =
            addButton("button_return.png", "button_returnp.png", yomika::windowPoint(0.5f, 0.29f),
                      kReturnButtonTag, kSlotZ, engine::Node::kNoTag,
                      [this](engine::MenuItem& b) { subMenuButtonOn5(b); }))
        pageNodes_.push_back(back);
    makeArrow();
}

void AlbumLayer::leavePage() {
    for (engine::Node* node : pageNodes_)
        removeChild(node);
    // Without this, the next call would hand nodes already removed to removeChild again.
    pageNodes_.clear();
}

void AlbumLayer::addSlot(int slot, int entry) {
    const engine::Vec2 place = at(kSlotPlaces[static_cast<std::size_t>(slot)]);
    const bool exists = entry <= static_cast<int>(design_.entries.size());
    if (exists && unlocked(entry)) {
        const std::string picture = formatted(design_.picturePattern, entry);
        if (engine::Menu* menu = addButton(picture, picture, place, engine::Node::kNoTag, kSlotZ,
                                           kSlotMenuTagBase + entry,
                                           [this, entry](engine::MenuItem&) { openEntry(entry); }))
            pageNodes_.push_back(menu);
        return;
    }
    // Locked and empty slots are buttons too, so that nothing under them can be pressed.
    const char* picture = exists ? kLockedPicture : design_.emptyPicture;
    if (engine::Menu* menu =
            addButton(picture, picture, place, engine::Node::kNoTag, kSlotZ, engine::Node::kNoTag,
                      [this](engine::MenuItem& b) { subMenuButtonlv0on(b); }))
        pageNodes_.push_back(menu);
    // The same picture once more as a plain sprite in the button's place, tracked so that it
    // leaves with the page.
    if (auto cover = engine::Sprite::create(picture)) {
        cover->setPosition(place);
        pageNodes_.push_back(cover.get());
        addChild(cover, kSlotZ);
    }
}

// Each old arrow is removed before its test, so one hidden by an earlier press is replaced by a
// new one. With three pages, page 1 has only the right arrow, page 2 both and page 3 only the
// left.
void AlbumLayer::makeArrow() {
    removeChildByTag(design_.rightArrowTag);
    if (currentPage_ != design_.pages) {
        addButton("novel_arrowr.png", "novel_arrowr.png", yomika::windowPoint(0.85f, 0.8f),
                  engine::Node::kNoTag, kRightArrowZ, design_.rightArrowTag,
                  [this](engine::MenuItem& b) { ArrowR(b); });
    }
    removeChildByTag(design_.leftArrowTag);
    if (currentPage_ == 1) return;
    addButton("novel_arrowl.png", "novel_arrowl.png", yomika::windowPoint(0.15f, 0.8f),
              engine::Node::kNoTag, kLeftArrowZ, design_.leftArrowTag,
              [this](engine::MenuItem& b) { ArrowL(b); });
}

void AlbumLayer::ArrowL(engine::MenuItem&) {
    if (currentPage_ <= 1) return;
    stopTouches();
    removeChildByTag(design_.titleTag);
    for (int tag : {design_.rightArrowTag, design_.leftArrowTag})
        if (engine::Node* arrow = childByTag(tag)) arrow->setVisible(false);
    setVisible(false);
    askForPage(currentPage_ - 1);
}

void AlbumLayer::ArrowR(engine::MenuItem&) {
    if (currentPage_ >= design_.pages) return;
    stopTouches();
    removeChildByTag(design_.titleTag);
    for (int tag : {design_.rightArrowTag, design_.leftArrowTag})
        if (engine::Node* arrow = childByTag(tag)) arrow->setVisible(false);
    setVisible(false);
    askForPage(currentPage_ + 1);
}

// The slots and currentPage_ stay as they are behind the hidden layer; the next makeSubMenuButton
// clears the slots.
void AlbumLayer::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    removeChildByTag(design_.titleTag);
    for (int tag : {design_.rightArrowTag, design_.leftArrowTag})
        if (engine::Node* arrow = childByTag(tag)) arrow->setVisible(false);
    setVisible(false);
}

void AlbumLayer::subMenuButtonlv0on(engine::MenuItem&) {}

void AlbumLayer::openEntry(int entry) {
    // This also keeps the index used for the post in range, as unlocked refuses numbers outside
    // the list.
    if (!unlocked(entry)) return;
    engine::audio().playEffect("se_button.mp3");
    // The view is made at the first opening and found by its tag afterwards. It comes before the
    // post because the event is what tells it which record to show.
    if (engine::Node* view = childByTag(design_.entryViewTag)) {
        view->setVisible(true);
    } else if (auto made = makeEntryView()) {
        addChild(made, kEntryViewZ, design_.entryViewTag);
    }
    engine::events().post(design_.entries[static_cast<std::size_t>(entry - 1)].event);
}

}  // namespace yomika
