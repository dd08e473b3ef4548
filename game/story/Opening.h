#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The opening narration over the dark room, on the first frame of a new player's game.
class Opening {
public:
    Opening(Room& room, bool newPlayer) : room_(room), openingPending_(newPlayer) {}

    // The first frame: a new player's doll wants both kinds of care, the narration begins,
    // and the player counts as a member from now.
    void startIfPending();
    void openingEvent();

    void describe(engine::JsonWriter& out) const { out.member("openingPending", openingPending_); }

private:
    Room& room_;
    bool openingPending_;
};

}  // namespace yomika
