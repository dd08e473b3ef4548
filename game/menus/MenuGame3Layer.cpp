/*
 * Runs the help-call menu and the pages that open over it. returnLayer makes the menu ready for
 * use, both at the end of init and when its event arrives, by taking touches and rebuilding the
 * title and buttons. Each page button creates its page and hands it to openPage, which keeps at
 * most one page under kPageTag. The return button and the closing event meet in subMenuButtonOn5,
 * which works only while the menu is visible.
 */
#include "game/menus/MenuGame3Layer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/menus/MenuGame3Sub1Layer.h"
#include "game/menus/MenuGame3Sub2Layer.h"
#include "game/menus/MenuGame3Sub3Layer.h"

namespace yomika {

engine::RefPtr<MenuGame3Layer> MenuGame3Layer::create() {
    return createWithSetUp(new MenuGame3Layer());
}

engine::RefPtr<engine::Scene> MenuGame3Layer::scene() {
    return wrapInScene(create());
}

// The subscriptions capture this and have to end with the layer.
MenuGame3Layer::~MenuGame3Layer() {
    engine::events().unsubscribeAll(this);
}

bool MenuGame3Layer::init() {
    setUpMenuLayer();
    auto& events = engine::events();
    events.subscribe(this, event::MenuGame3LayerReturnLayer, [this] { returnLayer(); });
    events.subscribe(this, event::MenuGame3LayersubMenuButtonOn5, [this] { subMenuButtonOn5(); });
    makeBackGround();
    // The first showing takes the same path as a later return, so the buttons are built in one
    // place only.
    returnLayer();
    return true;
}

void MenuGame3Layer::makeBackGround() {
    addBackdropAndPanel("menubackground3.png");
}

// Counterpart of subMenuButtonOn5, which stops the touches: without this call a menu shown again
// would not take them.
void MenuGame3Layer::returnLayer() {
    registerForTouches();
    host().iMobileAd();
    makeSubMenuButton();
}

void MenuGame3Layer::makeSubMenuButton() {
    // Built anew each time the menu is shown: the old title and buttons go first.
    removeButtonsAndTitle();
    addTitle(text::helpCallTitle);
    addButton("button_helptwitter.png", "button_helptwitterp.png", 0.5f, kFirstButtonY,
              kTwitterButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    addButton("button_helpfacebook.png", "button_helpfacebookp.png", 0.5f, kSecondButtonY,
              kFacebookButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    addButton("button_sutra.png", "button_sutrap.png", 0.5f, kThirdButtonY, kSutraButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn3(b); });
    addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY, kReturnButtonTag,
              [this](engine::MenuItem&) { subMenuButtonOn5(); });
}

// Takes over the new page and replaces the old one. A null page still plays the sound and removes
// the old page, leaving the menu without one.
void MenuGame3Layer::openPage(engine::RefPtr<engine::Node> page) {
    engine::audio().playEffect("se_button.mp3");
    // A used page is never shown again: it makes room for the new one.
    while (engine::Node* used = childByTag(kPageTag))
        removeChild(used);
    if (page) addChild(page, kPageZ, kPageTag);
}

// The argument is built before openPage runs, so the new page's init has finished while the old
// page is still a child. Code in a page's init or destructor has to bear that overlap.
void MenuGame3Layer::subMenuButtonOn1(engine::MenuItem&) {
    openPage(MenuGame3Sub1Layer::create());
}

void MenuGame3Layer::subMenuButtonOn2(engine::MenuItem&) {
    openPage(MenuGame3Sub2Layer::create());
}

void MenuGame3Layer::subMenuButtonOn3(engine::MenuItem&) {
    openPage(MenuGame3Sub3Layer::create());
}

// Takes no button, so the return button and the event can share it. After the first call has
// hidden the menu, a second one ends at the visibility check and "returning" is not posted twice.
void MenuGame3Layer::subMenuButtonOn5() {
    // The main scene's closing call comes for every help call; a closed menu stays quiet.
    if (!isVisible()) return;
    stopTouches();
    closeWith(event::returning);
}

}  // namespace yomika
