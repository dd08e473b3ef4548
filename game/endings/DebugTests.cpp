/*
 * Opens the debug menu from a button in the room and changes two saved values, the gauge's last
 * full time and the level. The tests go through the saved keys, while the button and the menu
 * layer are placed in the room's slots.
 */
#include "game/endings/DebugTests.h"

#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/ui/MenuItem.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/kit/RoomNodes.h"
#include "game/menus/DebugLayer.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr int kTwoHours = 7200;
constexpr int kThreeHours = 10800;
// The debug level test goes one past the highest level of play, then starts again.
constexpr int kHighestDebugLevel = 16;

}  // namespace

void DebugTests::testDollGauge() {
    const int now = engine::clock().now();
    if (gaugeTestToggle_ == 0) {
        saved::set(saved::lastDollGaugeMaxTime, now - kTwoHours);
        gaugeTestToggle_ = 1;
    } else {
        // Both branches count from the present time, not from the stored one, so repeated calls
        // never add up beyond three hours.
        saved::set(saved::lastDollGaugeMaxTime, now - kThreeHours);
        gaugeTestToggle_ = 0;
    }
}

void DebugTests::testDollLv() {
    const int level = saved::get(saved::level);
    saved::set(saved::level, level >= kHighestDebugLevel ? 1 : level + 1);
}

void DebugTests::makeDebugButton() {
    // The callback holds this object, which must therefore outlive the button.
    auto button = engine::MenuItem::create("debug.png", "debug.png",
                                           [this](engine::MenuItem&) { makeDebugButtonOn(); });
    room_.place(singleButtonMenu(button, yomika::windowPoint(0.9f, 0.75f)), slot::debugButton);
}

void DebugTests::makeDebugButtonOn() {
    if (engine::Node* menu = room_.find(slot::debugLayer.tag)) {
        menu->setVisible(true);
    } else {
        room_.place(DebugLayer::create(), slot::debugLayer);
    }
    // The host draws its advertising over the game, so it would otherwise cover the menu.
    host().hideAdViews();
}

}  // namespace yomika
