#pragma once

namespace yomika {

class Room;

// Game over: the care gauge ran empty, seen at a light-on outside the endings.
class GameOver {
public:
    explicit GameOver(Room& room) : room_(room) {}

    void gameOverEvent();

private:
    Room& room_;
};

}  // namespace yomika
