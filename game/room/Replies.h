#pragma once

#include "game/kit/SceneSlots.h"

namespace yomika {

class Room;

// The doll's replies: a message overlay over the room, its text chosen by the event posted
// right after it is added.
class Replies {
public:
    explicit Replies(Room& room) : room_(room) {}

    // Adds a new message layer at the slot and posts the event that chooses its text.
    void openMessageLayer(SceneSlot where, const char* contentEvent);
    // She is content.
    void messageLayerOn();
    // The offering was accepted; the haircut is still wanted.
    void messageLayerOnContinue();
    // The layer closes at once; closing it with a full bar starts the level-up.
    void messageLayerOnLvUp();
    void messageLayerOnMissionClear();

private:
    Room& room_;
};

}  // namespace yomika
