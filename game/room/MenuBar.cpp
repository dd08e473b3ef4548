/*
 * Builds the bottom bar as four pairs of nodes, an active button and its inactive picture, at the
 * same spot under tags counted from two bases. Switching a button means showing one of the pair
 * and hiding the other, which all the visibility methods do by tag. A press plays a sound, opens
 * its menu and hides the advertising views until returning brings them back.
 */
#include "game/room/MenuBar.h"

#include <array>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/kit/RoomNodes.h"
#include "game/menus/MenuGame1Layer.h"
#include "game/menus/MenuGame2Layer.h"
#include "game/menus/MenuGame3Layer.h"
#include "game/menus/MenuGame4Layer.h"
#include "game/room/LightSwitch.h"
#include "game/room/Room.h"

namespace yomika {

void MenuBar::makeMenuButton() {
    using Handler = void (MenuBar::*)();
    constexpr std::array<Handler, 4> handlers = {&MenuBar::menuButtonOn1, &MenuBar::menuButtonOn2,
                                                 &MenuBar::menuButtonOn3, &MenuBar::menuButtonOn4};
    // Button k sits m button widths from the centre.
    constexpr std::array<float, 4> offsets = {-2.1f, -0.7f, 0.7f, 2.1f};

    // The spacing follows the first picture's width; if that picture is missing, the width stays 0
    // and every button lands in the centre.
    float buttonWidth = 0;
    if (auto first = engine::Sprite::create("menu1.png")) buttonWidth = first->contentSize().width;
    const engine::Size window = yomika::windowSize();
    for (int k = 1; k <= 4; ++k) {
        // With a window 640 wide and buttons 100 wide, button 1 sits at 320 - 210 = 110 and button
        // 4 at 530.
        const engine::Vec2 at{0.5f * window.width + offsets[k - 1] * buttonWidth,
                              0.17f * window.height};
        const Handler handler = handlers[k - 1];
        // The handler is copied into the closure because the loop's own variable is gone by the
        // time of a press. The closure also holds this, so the bar must outlive its buttons.
        auto item =
            engine::MenuItem::create(numbered("menu%d.png", k), numbered("menu%dp.png", k),
                                     [this, handler](engine::MenuItem&) { (this->*handler)(); });
        if (auto menu = singleButtonMenu(item, at)) {
            // The bar starts as in a dark room: button 1 inactive, the others active.
            menu->setVisible(k != 1);
            room_.place(menu, {slot::menuButtonTagBase + k, slot::menuBarZ});
        }
        if (auto inactive = engine::Sprite::create(numbered("menu%dn.png", k))) {
            inactive->setPosition(at);
            inactive->setVisible(k == 1);
            room_.place(inactive, {slot::inactiveButtonTagBase + k, slot::menuBarZ});
        }
    }
}

void MenuBar::menuButtonOn1() {
    engine::audio().playEffect("se_button.mp3");
    // Unlike the other three, this menu is made anew at each press.
    room_.place(MenuGame1Layer::create(), slot::careMenu);
    host().hideAdViews();
}

// The records, help-call and others menus are made once; afterwards the same one is shown
// again and rebuilds its buttons on the event that follows.
void MenuBar::menuButtonOn2() {
    openKeptMenu(slot::recordsMenu, event::MenuGame2LayerReturnLayer,
                 [] { return MenuGame2Layer::create(); });
}

void MenuBar::menuButtonOn3() {
    openKeptMenu(slot::helpCallMenu, event::MenuGame3LayerReturnLayer,
                 [] { return MenuGame3Layer::create(); });
}

void MenuBar::menuButtonOn4() {
    openKeptMenu(slot::othersMenu, event::MenuGame4LayerReturnLayer,
                 [] { return MenuGame4Layer::create(); });
}

void MenuBar::openKeptMenu(SceneSlot where, const char* shownEvent,
                           const std::function<engine::RefPtr<engine::Node>()>& make) {
    engine::audio().playEffect("se_button.mp3");
    // The menu must be in the room before the event is posted, or a newly made one would miss it.
    room_.showOrPlace(where, make);
    engine::events().post(shownEvent);
    host().hideAdViews();
}

void MenuBar::returning() {
    host().showAdViews();
}

void MenuBar::showMenuBar(bool usable) {
    for (int k = 1; k <= 4; ++k) {
        room_.setVisible(slot::menuButtonTagBase + k, usable);
        room_.setVisible(slot::inactiveButtonTagBase + k, !usable);
    }
}

void MenuBar::makeButtonAllon() {
    // All four come back first and the care button is then taken away again, so the order of these
    // two steps matters.
    showMenuBar(true);
    // Whoever gives the buttons back, the care button waits for the light: a help call
    // answered in the dark must not let the doll be cared for unseen.
    if (!room_.light().isOn()) setCareButtonUsable(false);
}

void MenuBar::makeButtonAlloff() {
    showMenuBar(false);
}

// Touches button 1 alone and does not look at the light; the caller decides.
void MenuBar::setCareButtonUsable(bool usable) {
    room_.setVisible(slot::inactiveButtonTagBase + 1, !usable);
    room_.setVisible(slot::menuButtonTagBase + 1, usable);
}

}  // namespace yomika
