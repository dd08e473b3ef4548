#pragma once

namespace yomika {

class Room;
struct EndingState;

// The good ending: the light flickers and the doll comes nearer with each flicker.
class Ending2 {
public:
    Ending2(Room& room, EndingState& state) : room_(room), state_(state) {}

    void endingEvent2();
    // The light came on during the ending: the music stops and the flicker begins.
    void onLightOn();
    void endingEvent2a();
    void endingEvent2aLayerOn();
    void endingEvent2bLayerOn();

private:
    [[maybe_unused]] Room& room_;
    [[maybe_unused]] EndingState& state_;
};

}  // namespace yomika
