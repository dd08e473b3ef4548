/*
 * Describes the curse album as data on top of AlbumLayer. Its arrows do not build a page
 * themselves: askForPage posts a request for the records menu, and the handlers set in init build
 * the page when the matching page event arrives. The entries' events are the ones
 * MenuGame2Sub2aLayer subscribes to, which is how a chosen entry reaches its view.
 */
#include "game/menus/MenuGame2Sub2Layer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/menus/MenuGame2Sub2aLayer.h"

namespace yomika {
namespace {

// The flag's number runs one ahead of the record's: record 4 opens with saved::curse5. The last
// pair is record 11 with curse12, and curse1 has no record.
constexpr AlbumEntry kEntries[] = {
    byFlag(event::cursealbum1, saved::curse2),   byFlag(event::cursealbum2, saved::curse3),
    byFlag(event::cursealbum3, saved::curse4),   byFlag(event::cursealbum4, saved::curse5),
    byFlag(event::cursealbum5, saved::curse6),   byFlag(event::cursealbum6, saved::curse7),
    byFlag(event::cursealbum7, saved::curse8),   byFlag(event::cursealbum8, saved::curse9),
    byFlag(event::cursealbum9, saved::curse10),  byFlag(event::cursealbum10, saved::curse11),
    byFlag(event::cursealbum11, saved::curse12),
};

// The tags overlap with those of the doll album: 33 is the right arrow here but the entry view
// there. A tag therefore has to be looked up in its own album, not across albums.
constexpr AlbumDesign kDesign{
    3,
    text::curseAlbumPageFormat,
    "cursealbum%d.png",
    "cursealbum0.png",
    kEntries,
    MenuGame2Sub2Layer::kTitleTag,
    MenuGame2Sub2Layer::kRightArrowTag,
    MenuGame2Sub2Layer::kLeftArrowTag,
    MenuGame2Sub2Layer::kEntryViewTag,
};

}  // namespace

MenuGame2Sub2Layer::MenuGame2Sub2Layer() : AlbumLayer(kDesign) {}

engine::RefPtr<MenuGame2Sub2Layer> MenuGame2Sub2Layer::create() {
    return createWithSetUp(new MenuGame2Sub2Layer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub2Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame2Sub2Layer::init() {
    setUpAlbum();
    on(event::MenuGame2Sub2LayerPage1, [this] { makeSubMenuButton(1); });
    on(event::MenuGame2Sub2LayerPage2, [this] { makeSubMenuButton(2); });
    on(event::MenuGame2Sub2LayerPage3, [this] { makeSubMenuButton(3); });
    on(event::MenuGame2Sub2LayermakeArrow, [this] { makeArrow(); });
    makeBackGround();
    return true;
}

// The view subscribes to the cursealbum events in its init, so it has to exist before an entry's
// event is posted, or that event finds no view to show the record.
engine::RefPtr<engine::Node> MenuGame2Sub2Layer::makeEntryView() {
    return MenuGame2Sub2aLayer::create();
}

// Pages 1 to 3 map to the events ending in a to c; a number outside that range is dropped without
// an event.
void MenuGame2Sub2Layer::askForPage(int page) {
    switch (page) {
        case 1:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn2a);
            break;
        case 2:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn2b);
            break;
        case 3:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn2c);
            break;
        default:
            break;
    }
}

}  // namespace yomika
