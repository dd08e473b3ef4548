/*
 * Builds a help-call page whose post button photographs the room and hands the picture to the
 * host, and whose log-in button is added only if the host reports no log-in while init runs. The
 * post asks the host about the log-in again at every press, so a log-in made after the page was
 * built is enough to post.
 */
#include "game/menus/MenuGame3Sub2Layer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"

namespace yomika {

engine::RefPtr<MenuGame3Sub2Layer> MenuGame3Sub2Layer::create() {
    return createWithSetUp(new MenuGame3Sub2Layer());
}

engine::RefPtr<engine::Scene> MenuGame3Sub2Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame3Sub2Layer::init() {
    makePage(text::helpCallTitle, text::facebookHelpInfo, 0.55f, 7, kBoardTag);
    addButton("button_post.png", "button_postp.png", 0.5f, 0.47f, kActionButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    if (!host().facebookLoginCheck()) {
        addButton("button_facebook.png", "button_facebookp.png", windowPoint(0.5f, 0.39f),
                  engine::Node::kNoTag, 5, kLogInMenuTag,
                  [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    }
    addReturnButton(kReturnButtonTag);
    return true;
}

void MenuGame3Sub2Layer::subMenuButtonOn1(engine::MenuItem&) {
    if (!host().facebookLoginCheck()) {
        showNotice(event::makePopUpMessage3, kNoticeZ, kNoticeTag);
        return;
    }
    // Checked after the log-in, so a player who is logged out and has also posted recently gets
    // makePopUpMessage3, not makePopUpMessage5.
    if (postedRecently()) {
        showNotice(event::makePopUpMessage5, kNoticeZ, kNoticeTag);
        return;
    }
    // Hidden before photographRoom, as a visible page would cover the room in the picture.
    setVisible(false);
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    photographRoom();
    reportPost(host().facebookWrite(screenShotPath()));
}

void MenuGame3Sub2Layer::subMenuButtonOn2(engine::MenuItem&) {
    host().facebookCerf();
    if (engine::Node* logIn = childByTag(kLogInMenuTag)) logIn->setVisible(false);
}

}  // namespace yomika
