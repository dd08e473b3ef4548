#pragma once

namespace yomika {

class Room;
struct EndingState;

// The true ending: every curse lifted, a flash, the long narration and the last letter.
class Ending3 {
public:
    Ending3(Room& room, EndingState& state) : room_(room), state_(state) {}

    void endingEvent3();
    // The light came on during the ending: the music stops and the flicker begins.
    void onLightOn();
    void endingEvent3a();
    void endingEvent3b();
    void endingEvent3c();
    void endingEvent3d();

private:
    [[maybe_unused]] Room& room_;
    [[maybe_unused]] EndingState& state_;
};

}  // namespace yomika
