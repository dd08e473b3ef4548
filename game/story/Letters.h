#pragma once

namespace yomika {

class Room;

// The doll's letters: from level 2 the letter of the level waits in the lit room until it is
// read, and reading it starts that level's curse mission.
class Letters {
public:
    explicit Letters(Room& room) : room_(room) {}

    // The letter of the current level, waiting in the room.
    void makeLetter();

private:
    [[maybe_unused]] Room& room_;
};

}  // namespace yomika
