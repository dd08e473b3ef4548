/*
 * Ties the eleven curse record events to the view inherited from AlbumRecordView. Each event calls
 * makeMenulv with the record's number, and kDesign tells the view where that record's title,
 * picture and text go, with a second text height for some of the records.
 */
#include "game/menus/MenuGame2Sub2aLayer.h"

#include "game/Events.h"
#include "game/Texts.h"

namespace yomika {
namespace {

// The longer stories start lower in their frame.
constexpr int kLowerTextEntries[] = {5, 6, 7};

// The text normally starts at 0.41 of the window; the entries listed in kLowerTextEntries use the
// last value, 0.38, instead. A story that grows too long for its frame can be moved by adding its
// number to that list.
constexpr RecordViewDesign kDesign{
    text::curseRecordTitleFormat,
    0.87f,
    "cursealbum%d.png",
    1.0f,
    0.75f,
    "messagebackground1.png",
    0.52f,
    text::curseRecords,
    0.41f,
    kLowerTextEntries,
    0.38f,
};

}  // namespace

MenuGame2Sub2aLayer::MenuGame2Sub2aLayer() : AlbumRecordView(kDesign) {}

engine::RefPtr<MenuGame2Sub2aLayer> MenuGame2Sub2aLayer::create() {
    return createWithSetUp(new MenuGame2Sub2aLayer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub2aLayer::scene() {
    return wrapInScene(create());
}

bool MenuGame2Sub2aLayer::init() {
    setUpView();
    // These are record numbers, not curse flag numbers: cursealbum4 shows record 4, though its
    // album entry is unlocked by saved::curse5.
    on(event::cursealbum1, [this] { makeMenulv(1); });
    on(event::cursealbum2, [this] { makeMenulv(2); });
    on(event::cursealbum3, [this] { makeMenulv(3); });
    on(event::cursealbum4, [this] { makeMenulv(4); });
    on(event::cursealbum5, [this] { makeMenulv(5); });
    on(event::cursealbum6, [this] { makeMenulv(6); });
    on(event::cursealbum7, [this] { makeMenulv(7); });
    on(event::cursealbum8, [this] { makeMenulv(8); });
    on(event::cursealbum9, [this] { makeMenulv(9); });
    on(event::cursealbum10, [this] { makeMenulv(10); });
    on(event::cursealbum11, [this] { makeMenulv(11); });
    makeBackGround();
    return true;
}

}  // namespace yomika
