#pragma once

namespace yomika {

class Room;

// The doll's letters: from level 2 the letter of the level waits in the lit room until it is
// read, and reading it starts that level's curse mission.
class Letters {
public:
    explicit Letters(Room& room) : room_(room) {}

    // One more letter button in the room; a letter left unread is joined by another.
    void makeLetter();
    // A letter button pressed: the letter due at this level is read, if there is one.
    void LetterButtonOn();

private:
    // The kept letter pop-up shown again, or made the first time, with the letter of the
    // level on it.
    void showLetter(int level);

    Room& room_;
};

}  // namespace yomika
