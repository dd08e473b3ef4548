/*
 * Describes the letter album as data on top of AlbumLayer. Page requests leave through askForPage
 * for the records menu and come back as page events, which init binds to page numbers. A chosen
 * entry's event goes to MenuGame2Sub3aLayer, which shows the letter as a picture and shares no
 * code with the record views of the other two albums.
 */
#include "game/menus/MenuGame2Sub3Layer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/menus/MenuGame2Sub3aLayer.h"

namespace yomika {
namespace {

// Record n opens with the flag of letter n + 1, so record 3 needs saved::letter4. The twelfth
// breaks the pattern: it uses ending3clearFlag, the same flag that opens the doll album's
// sixteenth record.
constexpr AlbumEntry kEntries[] = {
    byFlag(event::letteralbum1, saved::letter2),
    byFlag(event::letteralbum2, saved::letter3),
    byFlag(event::letteralbum3, saved::letter4),
    byFlag(event::letteralbum4, saved::letter5),
    byFlag(event::letteralbum5, saved::letter6),
    byFlag(event::letteralbum6, saved::letter7),
    byFlag(event::letteralbum7, saved::letter8),
    byFlag(event::letteralbum8, saved::letter9),
    byFlag(event::letteralbum9, saved::letter10),
    byFlag(event::letteralbum10, saved::letter11),
    byFlag(event::letteralbum11, saved::letter12),
    byFlag(event::letteralbum12, saved::ending3clearFlag),
};

// The second picture name belongs to the doll album, so a change to dollalbum0.png shows in both
// albums. The entry pictures carry an "a" before the extension, which keeps them apart from the
// letter pictures that the entry view loads.
constexpr AlbumDesign kDesign{
    3,
    text::letterAlbumPageFormat,
    "letter%da.png",
    "dollalbum0.png",
    kEntries,
    MenuGame2Sub3Layer::kTitleTag,
    MenuGame2Sub3Layer::kRightArrowTag,
    MenuGame2Sub3Layer::kLeftArrowTag,
    MenuGame2Sub3Layer::kEntryViewTag,
};

}  // namespace

MenuGame2Sub3Layer::MenuGame2Sub3Layer() : AlbumLayer(kDesign) {}

engine::RefPtr<MenuGame2Sub3Layer> MenuGame2Sub3Layer::create() {
    return createWithSetUp(new MenuGame2Sub3Layer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub3Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame2Sub3Layer::init() {
    setUpAlbum();
    on(event::MenuGame2Sub3LayerPage1, [this] { makeSubMenuButton(1); });
    on(event::MenuGame2Sub3LayerPage2, [this] { makeSubMenuButton(2); });
    on(event::MenuGame2Sub3LayerPage3, [this] { makeSubMenuButton(3); });
    on(event::MenuGame2Sub3LayermakeArrow, [this] { makeArrow(); });
    makeBackGround();
    return true;
}

// The album sees the view only as a Node. That lets this view derive straight from MenuLayer,
// while the doll and curse views derive from AlbumRecordView.
engine::RefPtr<engine::Node> MenuGame2Sub3Layer::makeEntryView() {
    return MenuGame2Sub3aLayer::create();
}

// Page 2 posts the event ending in On3b. Numbers outside 1 to 3 post nothing.
void MenuGame2Sub3Layer::askForPage(int page) {
    switch (page) {
        case 1:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn3a);
            break;
        case 2:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn3b);
            break;
        case 3:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn3c);
            break;
        default:
            break;
    }
}

}  // namespace yomika
