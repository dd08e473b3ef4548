/*
 * Ties the sixteen doll record events to the view inherited from AlbumRecordView. An entry's event
 * from the doll album arrives here and makeMenulv gets that record's number, while kDesign
 * supplies the title, picture and text formats and their places.
 */
#include "game/menus/MenuGame2Sub1aLayer.h"

#include "game/Events.h"
#include "game/Texts.h"

namespace yomika {
namespace {

// The list of entries with lowered text is empty and both text heights are 0.365, so the doll
// records share one text position, unlike the curse records.
constexpr RecordViewDesign kDesign{
    text::dollRecordTitleFormat,
    0.86f,
    "dollalbum%d.png",
    1.6f,
    0.7f,
    "messagebackground2.png",
    0.46f,
    text::dollRecords,
    0.365f,
    {},
    0.365f,
};

}  // namespace

MenuGame2Sub1aLayer::MenuGame2Sub1aLayer() : AlbumRecordView(kDesign) {}

engine::RefPtr<MenuGame2Sub1aLayer> MenuGame2Sub1aLayer::create() {
    return createWithSetUp(new MenuGame2Sub1aLayer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub1aLayer::scene() {
    return wrapInScene(create());
}

bool MenuGame2Sub1aLayer::init() {
    setUpView();
    // The number in the event's name has to match the number bound here: dollalbum9 shows record
    // 9. The ending's record, 16, takes the same path as the level records.
    on(event::dollalbum1, [this] { makeMenulv(1); });
    on(event::dollalbum2, [this] { makeMenulv(2); });
    on(event::dollalbum3, [this] { makeMenulv(3); });
    on(event::dollalbum4, [this] { makeMenulv(4); });
    on(event::dollalbum5, [this] { makeMenulv(5); });
    on(event::dollalbum6, [this] { makeMenulv(6); });
    on(event::dollalbum7, [this] { makeMenulv(7); });
    on(event::dollalbum8, [this] { makeMenulv(8); });
    on(event::dollalbum9, [this] { makeMenulv(9); });
    on(event::dollalbum10, [this] { makeMenulv(10); });
    on(event::dollalbum11, [this] { makeMenulv(11); });
    on(event::dollalbum12, [this] { makeMenulv(12); });
    on(event::dollalbum13, [this] { makeMenulv(13); });
    on(event::dollalbum14, [this] { makeMenulv(14); });
    on(event::dollalbum15, [this] { makeMenulv(15); });
    on(event::dollalbum16, [this] { makeMenulv(16); });
    makeBackGround();
    return true;
}

}  // namespace yomika
