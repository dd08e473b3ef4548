/*
 * Runs the menu that leads to the help pages, the restart page and the host's recommended games.
 * init subscribes to the events, draws the backdrop once and then calls returnLayer, which
 * MenuGame4LayerReturnLayer also triggers later, so the first opening and each return build the
 * buttons the same way. A page is made on first use, stays a child under a fixed tag and is
 * afterwards shown again and told by an event to take up its work.
 */
#include "game/menus/MenuGame4Layer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/menus/HelpPageLayer.h"
#include "game/menus/MenuGame4Sub2Layer.h"

namespace yomika {

engine::RefPtr<MenuGame4Layer> MenuGame4Layer::create() {
    return createWithSetUp(new MenuGame4Layer());
}

engine::RefPtr<engine::Scene> MenuGame4Layer::scene() {
    return wrapInScene(create());
}

bool MenuGame4Layer::init() {
    setUpMenuLayer();
    subscribeToEvents();
    makeBackGround();
    returnLayer();
    return true;
}

void MenuGame4Layer::subscribeToEvents() {
    engine::EventCenter& events = engine::events();
    const auto on = [&](const char* name, std::function<void()> handler) {
        events.subscribe(this, name, std::move(handler));
    };
    on(event::subMenuButtonOn1, [this] { openHelpPage(1); });
    on(event::subMenuButtonOn1a, [this] { openHelpPage(2); });
    on(event::subMenuButtonOn1b, [this] { openHelpPage(3); });
    on(event::subMenuButtonOn1c, [this] { openHelpPage(4); });
    on(event::subMenuButtonOn1d, [this] { openHelpPage(5); });
    on(event::subMenuButtonOn1e, [this] { openHelpPage(6); });
    on(event::subMenuButtonOn1f, [this] { openHelpPage(7); });
    on(event::subMenuButtonOn1g, [this] { openHelpPage(8); });
    on(event::subMenuButtonOn1h, [this] { openHelpPage(9); });
    on(event::subMenuButtonOn1i, [this] { openHelpPage(10); });
    on(event::subMenuButtonOn1j, [this] { openHelpPage(11); });
    on(event::MenuGame4LayerReturnLayer, [this] { returnLayer(); });
}

void MenuGame4Layer::makeBackGround() {
    addBackdropAndPanel("menubackground4.png");
}

void MenuGame4Layer::makeSubMenuButton() {
    // Without this, each run of returnLayer would lay another title and set of buttons over the
    // last.
    removeButtonsAndTitle();
    addTitle(text::othersMenuTitle);
    addButton("button_help.png", "button_helpp.png", 0.5f, kFirstButtonY, kHelpButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn1(b); });
    addButton("button_restart.png", "button_restartp.png", 0.5f, kSecondButtonY, kRestartButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn2(b); });
    addButton("button_recogame.png", "button_recogamep.png", 0.5f, kThirdButtonY,
              kRecommendedButtonTag, [this](engine::MenuItem& b) { subMenuButtonOn3(b); });
    addButton("button_return.png", "button_returnp.png", 0.5f, kReturnButtonY, kReturnButtonTag,
              [this](engine::MenuItem& b) { subMenuButtonOn5(b); });
}

void MenuGame4Layer::returnLayer() {
    // Comes before the buttons are built: at equal priority the listener registered later is
    // served first, so the buttons must follow the layer. On the first run, from init, the touches
    // are already claimed and this does nothing.
    registerForTouches();
    host().iMobileAd();
    makeSubMenuButton();
}

void MenuGame4Layer::subMenuButtonOn1(engine::MenuItem&) {
    openHelpPage(1);
}

void MenuGame4Layer::openHelpPage(int page) {
    engine::audio().playEffect("se_button.mp3");
    // The tag decides between showing and making: page 3 is looked up under 14 + 3 = 17, and page
    // 11 under 25, just below the restart page's 26. A number above 11 would run into that tag.
    if (engine::Node* kept = childByTag(kHelpPageTagBase + page)) {
        kept->setVisible(true);
        HelpPageLayer::postReturnLayer(page);
    } else if (auto made = HelpPageLayer::create(page)) {
        addChild(made, kPageZ, kHelpPageTagBase + page);
    }
    HelpPageLayer::postMakeArrow(page);
}

void MenuGame4Layer::subMenuButtonOn2(engine::MenuItem&) {
    engine::audio().playEffect("se_button.mp3");
    // A kept page gave up its touches when it was closed, so showing it is not enough; the event
    // makes it claim them again.
    if (engine::Node* kept = childByTag(kRestartPageTag)) {
        kept->setVisible(true);
        engine::events().post(event::MenuGame4Sub2LayerreturnLayer);
    } else {
        addChild(MenuGame4Sub2Layer::create(), kPageZ, kRestartPageTag);
    }
    // Must follow both branches. The page's init subscribes to this event but puts up no question
    // itself, so posting it before the page exists would leave a first opening without its
    // question.
    engine::events().post(event::makeResetMessage1);
}

void MenuGame4Layer::subMenuButtonOn3(engine::MenuItem&) {
    host().gameFeatWallAd();
}

void MenuGame4Layer::subMenuButtonOn5(engine::MenuItem&) {
    // closeWith and not dismissWith, because this layer stays with its parent to be shown again.
    closeWith(event::returning);
}

}  // namespace yomika
