/*
 * Gives one button for each of seven game events, so that an event can be fired on demand. Set-up
 * claims the touches, draws the panel and lays the column of buttons; returnLayer later repeats
 * the touch and button steps alone. Each button's callback passes its event to closeWith, so the
 * layer keeps no state of its own.
 */
#include "game/menus/DebugLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Events.h"
#include "game/Host.h"

namespace yomika {
engine::RefPtr<DebugLayer> DebugLayer::create() {
    return createWithSetUp(new DebugLayer());
}

engine::RefPtr<engine::Scene> DebugLayer::scene() {
    return wrapInScene(create());
}

bool DebugLayer::init() {
    takeTouches();
    engine::audio().preloadEffect("se_button.mp3");
    addBackdropAndPanel("menubackground2.png");
    returnLayer();
    host().gameFeatAd();
    return true;
}

void DebugLayer::takeTouches() {
    // init reaches this twice, once directly and once through returnLayer; the check keeps the
    // second call from setting another listener.
    if (hasTouchListener()) return;
    engine::TouchListener listener;
    listener.priority = engine::TouchListener::kModalPriority;
    listener.swallows = true;
    // The buttons are served first; a touch beside them lays the buttons anew.
    listener.began = [this](const engine::Touch&) {
        returnLayer();
        return true;
    };
    setTouchListener(std::move(listener));
}

void DebugLayer::returnLayer() {
    takeTouches();
    makeSubMenuButton();
}

void DebugLayer::makeSubMenuButton() {
    // Heights fall by 0.1 a button while tags rise by one: button 3 sits at 0.85 - 2 * 0.1 = 0.65
    // with tag 9 + 2 = 11.
    addButton("debugbutton1.png", "debugbutton1.png", 0.5f, 0.85f, 9,
              [this](engine::MenuItem&) { closeWith(event::endingEvent1); });
    addButton("debugbutton2.png", "debugbutton2.png", 0.5f, 0.75f, 10,
              [this](engine::MenuItem&) { closeWith(event::endingEvent2); });
    addButton("debugbutton3.png", "debugbutton3.png", 0.5f, 0.65f, 11,
              [this](engine::MenuItem&) { closeWith(event::endingEvent3); });
    addButton("debugbutton4.png", "debugbutton4.png", 0.5f, 0.55f, 12,
              [this](engine::MenuItem&) { closeWith(event::gameOverEvent); });
    addButton("debugbutton5.png", "debugbutton5.png", 0.5f, 0.45f, 13,
              [this](engine::MenuItem&) { closeWith(event::testDollGauge); });
    addButton("debugbutton6.png", "debugbutton6.png", 0.5f, 0.35f, 14,
              [this](engine::MenuItem&) { closeWith(event::testDollLv); });
    addButton("debugbutton7.png", "debugbutton7.png", 0.5f, 0.25f, 15,
              [this](engine::MenuItem&) { closeWith(event::returning); });
}

}  // namespace yomika
