/*
 * Leads from the records menu to the doll, curse and letter albums. A button lets the saved game
 * state choose the page, while the lettered events ask for a fixed page; both ways end in
 * openAlbum. That method builds an album when none is there and keeps it as a child under its own
 * tag, so later openings find it and show it again. The title and buttons are laid through
 * returnLayer, which set-up, a touch and the return event all use.
 */
#include "game/menus/MenuGame2Layer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/menus/MenuGame2Sub1Layer.h"
#include "game/menus/MenuGame2Sub2Layer.h"
#include "game/menus/MenuGame2Sub3Layer.h"
#include "game/model/DollGameActionService.h"
#include "game/model/SavedKeys.h"

namespace yomika {

engine::RefPtr<MenuGame2Layer> MenuGame2Layer::create() {
    return createWithSetUp(new MenuGame2Layer());
}

engine::RefPtr<engine::Scene> MenuGame2Layer::scene() {
    return wrapInScene(create());
}

// The handlers capture this, so they must be withdrawn before the object goes; otherwise a later
// post would call into a destroyed menu.
MenuGame2Layer::~MenuGame2Layer() {
    engine::events().unsubscribeAll(this);
}

// Subscribes with this as the owner, the key by which the destructor withdraws all the handlers at
// once.
void MenuGame2Layer::on(const char* event, std::function<void()> handler) {
    engine::events().subscribe(this, event, std::move(handler));
}

bool MenuGame2Layer::init() {
    setUpMenuLayer();
    // Events without a letter after the number choose the page as the button does; those with a
    // letter open that page directly, so 1c opens page 3 of the doll album.
    on(event::MenuGame2LayersubMenuButtonOn1, [this] { openDollAlbum(); });
    on(event::MenuGame2LayersubMenuButtonOn1a,
       [this] { openAlbum(Album::doll, event::MenuGame2Sub1LayerPage1); });
    on(event::MenuGame2LayersubMenuButtonOn1b,
       [this] { openAlbum(Album::doll, event::MenuGame2Sub1LayerPage2); });
    on(event::MenuGame2LayersubMenuButtonOn1c,
       [this] { openAlbum(Album::doll, event::MenuGame2Sub1LayerPage3); });
    on(event::MenuGame2LayersubMenuButtonOn1d,
       [this] { openAlbum(Album::doll, event::MenuGame2Sub1LayerPage4); });
    on(event::MenuGame2LayersubMenuButtonOn2, [this] { openCurseAlbum(); });
    on(event::MenuGame2LayersubMenuButtonOn2a,
       [this] { openAlbum(Album::curse, event::MenuGame2Sub2LayerPage1); });
    on(event::MenuGame2LayersubMenuButtonOn2b,
       [this] { openAlbum(Album::curse, event::MenuGame2Sub2LayerPage2); });
    on(event::MenuGame2LayersubMenuButtonOn2c,
       [this] { openAlbum(Album::curse, event::MenuGame2Sub2LayerPage3); });
    on(event::MenuGame2LayersubMenuButtonOn3, [this] { openLetterAlbum(); });
    on(event::MenuGame2LayersubMenuButtonOn3a,
       [this] { openAlbum(Album::letter, event::MenuGame2Sub3LayerPage1); });
    on(event::MenuGame2LayersubMenuButtonOn3b,
       [this] { openAlbum(Album::letter, event::MenuGame2Sub3LayerPage2); });
    on(event::MenuGame2LayersubMenuButtonOn3c,
       [this] { openAlbum(Album::letter, event::MenuGame2Sub3LayerPage3); });
    on(event::MenuGame2LayerReturnLayer, [this] { returnLayer(); });
    // Drawn in set-up and not in returnLayer, which runs again and again and would pile up panels.
    makeBackGround();
    returnLayer();
    return true;
}

void MenuGame2Layer::makeBackGround() {
    addBackdropAndPanel("menubackground2.png");
}

// The ad request is part of this, so each return to the menu and each touch that reaches
// touchBegan asks for it again.
void MenuGame2Layer::returnLayer() {
    registerForTouches();
    host().iMobileAd();
    makeSubMenuButton();
}

void MenuGame2Layer::makeSubMenuButton() {
    // Built anew each time the menu is shown: the old title and buttons go first.
    removeButtonsAndTitle();
    addTitle(text::recordsMenuTitle);
    addButton("button_dollrecord.png", "button_dollrecordp.png", 0.5f, kFirstButtonY,
              kDollRecordsButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    addButton("button_harmbroughtrecord.png", "button_harmbroughtrecordp.png", 0.5f, kSecondButtonY,
              kCurseRecordsButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    addButton("button_letteralbum.png", "button_letteralbump.png", 0.5f, kThirdButtonY,
              kLetterRecordsButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn3(b); });
    addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY, kReturnButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn5(b); });
}

void MenuGame2Layer::touchBegan(const engine::Touch&) {
    returnLayer();
}

void MenuGame2Layer::subMenuButtonOn1(engine::MenuItem&) {
    openDollAlbum();
}

void MenuGame2Layer::subMenuButtonOn2(engine::MenuItem&) {
    openCurseAlbum();
}

void MenuGame2Layer::subMenuButtonOn3(engine::MenuItem&) {
    openLetterAlbum();
}

void MenuGame2Layer::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    closeWith(event::returning);
}

// Four levels a page.
void MenuGame2Layer::openDollAlbum() {
    // Integer division puts levels 1 to 4 on page 1 and 5 to 8 on page 2: for level 5, (5 - 1) / 4
    // + 1 = 2. Level 0 also gives page 1, since -1 / 4 is cut to 0. Levels from 13 up reach the
    // default, page 4.
    switch ((saved::get(saved::level) - 1) / 4 + 1) {
        case 1:
            openAlbum(Album::doll, event::MenuGame2Sub1LayerPage1);
            break;
        case 2:
            openAlbum(Album::doll, event::MenuGame2Sub1LayerPage2);
            break;
        case 3:
            openAlbum(Album::doll, event::MenuGame2Sub1LayerPage3);
            break;
        default:
            openAlbum(Album::doll, event::MenuGame2Sub1LayerPage4);
            break;
    }
}

void MenuGame2Layer::openCurseAlbum() {
    // The answer serves as a page number. Outside 1 to 3 no page event is sent, and openAlbum then
    // only shows the album and, for a kept one, asks for its arrows.
    switch (DollGameActionService::create()->curseAlbumCheck()) {
        case 1:
            openAlbum(Album::curse, event::MenuGame2Sub2LayerPage1);
            break;
        case 2:
            openAlbum(Album::curse, event::MenuGame2Sub2LayerPage2);
            break;
        case 3:
            openAlbum(Album::curse, event::MenuGame2Sub2LayerPage3);
            break;
        default:
            openAlbum(Album::curse, nullptr);
            break;
    }
}

void MenuGame2Layer::openLetterAlbum() {
    // Works like the curse album with a check of its own: 2 opens page 2, and a value outside 1 to
    // 3 names no page.
    switch (DollGameActionService::create()->letterAlbumCheck()) {
        case 1:
            openAlbum(Album::letter, event::MenuGame2Sub3LayerPage1);
            break;
        case 2:
            openAlbum(Album::letter, event::MenuGame2Sub3LayerPage2);
            break;
        case 3:
            openAlbum(Album::letter, event::MenuGame2Sub3LayerPage3);
            break;
        default:
            openAlbum(Album::letter, nullptr);
            break;
    }
}

void MenuGame2Layer::openAlbum(Album album, const char* pageEvent) {
    engine::audio().playEffect("se_button.mp3");
    // Each kind needs a tag of its own, since the tag alone tells below whether that album is
    // already there.
    const int tag = album == Album::doll    ? kDollAlbumTag
                    : album == Album::curse ? kCurseAlbumTag
                                            : kLetterAlbumTag;
    if (engine::Node* shown = childByTag(tag)) {
        // The album rebuilds the arrows of the page it showed last.
        shown->setVisible(true);
        switch (album) {
            case Album::doll:
                engine::events().post(event::MenuGame2Sub1LayermakeArrow);
                break;
            case Album::curse:
                engine::events().post(event::MenuGame2Sub2LayermakeArrow);
                break;
            case Album::letter:
                engine::events().post(event::MenuGame2Sub3LayermakeArrow);
                break;
        }
    } else {
        engine::RefPtr<engine::Node> made;
        switch (album) {
            case Album::doll:
                made = MenuGame2Sub1Layer::create();
                break;
            case Album::curse:
                made = MenuGame2Sub2Layer::create();
                break;
            case Album::letter:
                made = MenuGame2Sub3Layer::create();
                break;
        }
        // A failed creation adds no child, so the next opening finds nothing under the tag and
        // tries again.
        if (made) addChild(made, kAlbumZ, tag);
    }
    // Comes after the album is shown or added, so a new album is in place when its page is named;
    // for a kept one it follows the arrow event.
    if (pageEvent) engine::events().post(pageEvent);
}

}  // namespace yomika
