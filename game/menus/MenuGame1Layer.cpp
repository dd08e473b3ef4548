/*
 * Offers the care actions as a menu of buttons. Set-up draws the panel, then the title and the
 * buttons; a press goes through its handler to dismissWith with the matching event, so the action
 * itself is left to whoever listens. No handler changes saved data or builds another layer.
 */
#include "game/menus/MenuGame1Layer.h"

#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"

namespace yomika {

engine::RefPtr<MenuGame1Layer> MenuGame1Layer::create() {
    return createWithSetUp(new MenuGame1Layer());
}

engine::RefPtr<engine::Scene> MenuGame1Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame1Layer::init() {
    setUpMenuLayer();
    makeBackGround();
    makeSubMenuButton();
    // Asked for in set-up alone, so laying the buttons again by makeSubMenuButton would not
    // request another ad.
    host().iMobileAd();
    return true;
}

void MenuGame1Layer::makeBackGround() {
    addBackdropAndPanel("menubackground1.png");
}

void MenuGame1Layer::makeSubMenuButton() {
    addTitle(text::careMenuTitle);
    addButton("button_offering.png", "button_offeringp.png", 0.5f, kFirstButtonY,
              kOfferingButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    addButton("button_cuthair.png", "button_cuthairp.png", 0.5f, kSecondButtonY, kCutHairButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    // The slot of a third button stays empty.
    addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY, kReturnButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn5(b); });
}

void MenuGame1Layer::subMenuButtonOn1(engine::MenuItem&) {
    dismissWith(event::offering);
}

void MenuGame1Layer::subMenuButtonOn2(engine::MenuItem&) {
    dismissWith(event::cutHairing);
}

void MenuGame1Layer::subMenuButtonOn5(engine::MenuItem&) {
    dismissWith(event::returning);
}

}  // namespace yomika
