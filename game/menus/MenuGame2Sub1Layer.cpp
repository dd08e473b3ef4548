/*
 * Describes the doll album as data and leaves the page building to AlbumLayer. Turning a page
 * takes a detour: askForPage only posts an event for the records menu, and the page is built when
 * a page event reaches the handlers set in init. The entries name the same events that
 * MenuGame2Sub1aLayer, made by makeEntryView, listens for, so the two classes have to agree on
 * them.
 */
#include "game/menus/MenuGame2Sub1Layer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/menus/MenuGame2Sub1aLayer.h"

namespace yomika {
namespace {

// In the first fifteen rows the row, the event number and the level are the same: row 7 pairs
// dollalbum7 with level 7. The last row depends on the third ending's flag, not on a level.
constexpr AlbumEntry kEntries[] = {
    byLevel(event::dollalbum1, 1),   byLevel(event::dollalbum2, 2),
    byLevel(event::dollalbum3, 3),   byLevel(event::dollalbum4, 4),
    byLevel(event::dollalbum5, 5),   byLevel(event::dollalbum6, 6),
    byLevel(event::dollalbum7, 7),   byLevel(event::dollalbum8, 8),
    byLevel(event::dollalbum9, 9),   byLevel(event::dollalbum10, 10),
    byLevel(event::dollalbum11, 11), byLevel(event::dollalbum12, 12),
    byLevel(event::dollalbum13, 13), byLevel(event::dollalbum14, 14),
    byLevel(event::dollalbum15, 15), byFlag(event::dollalbum16, saved::ending3clearFlag),
};

constexpr AlbumDesign kDesign{
    4,
    text::dollAlbumPageFormat,
    "dollalbum%d.png",
    "dollalbum0.png",
    kEntries,
    MenuGame2Sub1Layer::kTitleTag,
    MenuGame2Sub1Layer::kRightArrowTag,
    MenuGame2Sub1Layer::kLeftArrowTag,
    MenuGame2Sub1Layer::kEntryViewTag,
};

}  // namespace

MenuGame2Sub1Layer::MenuGame2Sub1Layer() : AlbumLayer(kDesign) {}

engine::RefPtr<MenuGame2Sub1Layer> MenuGame2Sub1Layer::create() {
    return createWithSetUp(new MenuGame2Sub1Layer());
}

engine::RefPtr<engine::Scene> MenuGame2Sub1Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame2Sub1Layer::init() {
    setUpAlbum();
    // The handlers get no argument, so each binds its own page number: Page3 leads to
    // makeSubMenuButton(3).
    on(event::MenuGame2Sub1LayerPage1, [this] { makeSubMenuButton(1); });
    on(event::MenuGame2Sub1LayerPage2, [this] { makeSubMenuButton(2); });
    on(event::MenuGame2Sub1LayerPage3, [this] { makeSubMenuButton(3); });
    on(event::MenuGame2Sub1LayerPage4, [this] { makeSubMenuButton(4); });
    on(event::MenuGame2Sub1LayermakeArrow, [this] { makeArrow(); });
    makeBackGround();
    return true;
}

engine::RefPtr<engine::Node> MenuGame2Sub1Layer::makeEntryView() {
    return MenuGame2Sub1aLayer::create();
}

// Pages 1 to 4 go out as the events ending in a to d, so page 3 posts the one ending in On1c.
// Another number, such as 0 or 5, posts nothing.
void MenuGame2Sub1Layer::askForPage(int page) {
    switch (page) {
        case 1:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn1a);
            break;
        case 2:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn1b);
            break;
        case 3:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn1c);
            break;
        case 4:
            engine::events().post(event::MenuGame2LayersubMenuButtonOn1d);
            break;
        default:
            break;
    }
}

}  // namespace yomika
