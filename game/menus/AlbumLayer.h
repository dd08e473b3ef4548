#pragma once

#include <functional>
#include <span>
#include <vector>

#include "game/menus/MenuLayer.h"
#include "game/model/SavedKeys.h"

namespace yomika {

// One slot of an album: the event that opens its record in the album's entry view, and what
// unlocks it, a level reached or a saved flag.
struct AlbumEntry {
    const char* event;
    int fromLevel = 0;
    bool byFlag = false;
    saved::BoolKey flag{};
};
constexpr AlbumEntry byLevel(const char* event, int level) {
    return {event, level, false, {}};
}
constexpr AlbumEntry byFlag(const char* event, saved::BoolKey flag) {
    return {event, 0, true, flag};
}

// What sets one album apart from the others.
struct AlbumDesign {
    int pages;
    const char* titleFormat;     // takes the page number
    const char* picturePattern;  // takes the entry number
    const char* emptyPicture;    // a slot past the last entry
    std::span<const AlbumEntry> entries;
    int titleTag;
    int rightArrowTag;
    int leftArrowTag;
    int entryViewTag;
};

// A paged index of an album's records, four slots a page: an unlocked slot shows the entry's
// picture and opens its record, a locked one shows the lock and does nothing. The arrows ask
// the records menu for the neighbouring page; the records menu shows the album again and has
// the page built. Closed, the album is hidden and keeps its page for the next time.
class AlbumLayer : public MenuLayer {
public:
    static constexpr int kSlotsPerPage = 4;
    static constexpr int kReturnButtonTag = 29;
    // The menu of an unlocked slot has this tag plus the entry number.
    static constexpr int kSlotMenuTagBase = 8;
    static constexpr int kSlotZ = 5;
    static constexpr int kRightArrowZ = 6;
    static constexpr int kLeftArrowZ = 7;
    static constexpr int kTitleZ = 8;
    static constexpr int kEntryViewZ = 9;
    static constexpr const char* kLockedPicture = "dollalbum0.png";

    ~AlbumLayer() override;

    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] const AlbumDesign& design() const { return design_; }
    // Entry n (from 1) is unlocked by the saved state as it is now.
    [[nodiscard]] bool unlocked(int entry) const;

    // Builds page p (1 to the album's last): title, slots, return button, arrows.
    void makeSubMenuButton(int page);
    void makeArrow();
    void ArrowL(engine::MenuItem& button);
    void ArrowR(engine::MenuItem& button);
    void subMenuButtonOn5(engine::MenuItem& button);
    // A locked or empty slot: nothing, not even the click.
    void subMenuButtonlv0on(engine::MenuItem& button);
    // An unlocked slot: the entry view shows entry n.
    void openEntry(int entry);

protected:
    explicit AlbumLayer(const AlbumDesign& design) : design_(design) {}

    // Set-up up to the subscriptions, which each album makes for its own events.
    void setUpAlbum();
    // Backdrop and panel; no page yet: the records menu asks for one straight away.
    void makeBackGround();
    void on(const char* event, std::function<void()> handler);

    virtual engine::RefPtr<engine::Node> makeEntryView() = 0;
    // Posts the records menu's event for page p of this album.
    virtual void askForPage(int page) = 0;

private:
    void leavePage();
    void addSlot(int slot, int entry);

    const AlbumDesign& design_;
    int currentPage_ = 0;
    // What the shown page added below its title; the next page takes its place.
    std::vector<engine::Node*> pageNodes_;
};

}  // namespace yomika
