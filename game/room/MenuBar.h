#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"
#include "game/kit/SceneSlots.h"

namespace yomika {

class Room;

// The four buttons along the bottom of the room and the menus they open. The care button
// (button 1) can be used only in the lit room; in the dark its inactive picture stands there.
class MenuBar {
public:
    explicit MenuBar(Room& room) : room_(room) {}

    void makeMenuButton();
    void menuButtonOn1();
    void menuButtonOn2();
    void menuButtonOn3();
    void menuButtonOn4();
    // A menu closed: the advertising views come back.
    void returning();

    // Every button shown (the care button only while the light is on), or every one
    // replaced by its inactive picture.
    void makeButtonAllon();
    void makeButtonAlloff();
    void setCareButtonUsable(bool usable);

private:
    void showMenuBar(bool usable);
    // Shows the menu kept at the slot, or makes it, then posts the event that rebuilds it.
    void openKeptMenu(SceneSlot where, const char* shownEvent,
                      const std::function<engine::RefPtr<engine::Node>()>& make);

    Room& room_;
};

}  // namespace yomika
