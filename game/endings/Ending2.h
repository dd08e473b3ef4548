#pragma once

namespace yomika {

class EndingFlicker;
class Room;
struct EndingState;

// The good ending: the light flickers and the doll comes nearer with each flicker; then the
// card and the narration over the ending picture.
class Ending2 {
public:
    Ending2(Room& room, EndingState& state, EndingFlicker& flicker)
        : room_(room), state_(state), flicker_(flicker) {}

    void endingEvent2();
    // The light came on during the ending: the music stops and the flicker begins.
    void onLightOn();
    void endingEvent2a();
    void endingEvent2aLayerOn();
    void endingEvent2aLayerOnAfter(float delay);
    void endingEvent2bLayerOn();

private:
    Room& room_;
    EndingState& state_;
    EndingFlicker& flicker_;
};

}  // namespace yomika
