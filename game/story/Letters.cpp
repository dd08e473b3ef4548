#include "game/story/Letters.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/time/Clock.h"
#include "engine/ui/MenuItem.h"
#include "game/Events.h"
#include "game/WindowGeometry.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollGameActionService.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/LetterPopUpLayer.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// The event that puts the letter of the level (2 to 12) on the pop-up.
void postLetterEvent(int level) {
    engine::EventCenter& events = engine::events();
    switch (level) {
        case 2:
            return events.post(event::letteralbumPop1);
        case 3:
            return events.post(event::letteralbumPop2);
        case 4:
            return events.post(event::letteralbumPop3);
        case 5:
            return events.post(event::letteralbumPop4);
        case 6:
            return events.post(event::letteralbumPop5);
        case 7:
            return events.post(event::letteralbumPop6);
        case 8:
            return events.post(event::letteralbumPop7);
        case 9:
            return events.post(event::letteralbumPop8);
        case 10:
            return events.post(event::letteralbumPop9);
        case 11:
            return events.post(event::letteralbumPop10);
        case 12:
            return events.post(event::letteralbumPop11);
        default:
            return;
    }
}

}  // namespace

void Letters::makeLetter() {
    auto item = engine::MenuItem::create("letter.png", "letter.png",
                                         [this](engine::MenuItem&) { LetterButtonOn(); });
    room_.place(singleButtonMenu(item, yomika::windowPoint(0.22f, 0.35f)), slot::letterButton);
}

void Letters::LetterButtonOn() {
    engine::audio().playEffect("se_letter.mp3");
    // A button left over from a light-on before the letter was read has nothing to show.
    const int level = DollGameActionService::create()->curseMissionCheck();
    if (level == 0) return;

    showLetter(level);
    // The first button in the room goes; with two, the one pressed stays and is only a sound.
    room_.remove(slot::letterButton.tag);
    saved::set(saved::letter(level), true);
    room_.activateMission(level);
    // Mission 5 shows in the letter's second hour; letter 7 carries a curse in its album page.
    if (level == 5) saved::set(saved::curse5TimeCnt, engine::clock().now());
    if (level == 7) saved::set(saved::curse7LetterFlag, true);
}

void Letters::showLetter(int level) {
    room_.showOrPlace(slot::letterPopUp, [] { return LetterPopUpLayer::create(); });
    postLetterEvent(level);
}

}  // namespace yomika
