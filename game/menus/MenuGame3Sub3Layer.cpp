/*
 * Builds the sutra page from the shared help-call parts and turns a press of its button into
 * sutraChantEvent. Nothing is chanted here: the page only gives up its touches, hides and posts.
 */
#include "game/menus/MenuGame3Sub3Layer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"

namespace yomika {

engine::RefPtr<MenuGame3Sub3Layer> MenuGame3Sub3Layer::create() {
    return createWithSetUp(new MenuGame3Sub3Layer());
}

engine::RefPtr<engine::Scene> MenuGame3Sub3Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame3Sub3Layer::init() {
    makePage(text::sutraTitle, text::sutraHelpInfo, 0.67f, 6, kBoardTag);
    // The chant button is the sutra's own picture, as on the help-call menu.
    addButton("button_sutra.png", "button_sutrap.png", 0.5f, 0.43f, kActionButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    addReturnButton(kReturnButtonTag);
    return true;
}

void MenuGame3Sub3Layer::subMenuButtonOn1(engine::MenuItem&) {
    stopTouches();
    setVisible(false);
    // Posted last, so that subscribers find the page already hidden and no longer claiming
    // touches.
    engine::events().post(event::sutraChantEvent);
}

}  // namespace yomika
