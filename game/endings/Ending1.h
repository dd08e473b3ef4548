#pragma once

namespace yomika {

class Room;
struct EndingState;

// The normal ending: the doll did not grow far enough by the eighth day. Its overlay waits in
// the lit room until the doll is touched.
class Ending1 {
public:
    Ending1(Room& room, EndingState& state) : room_(room), state_(state) {}

    void endingEvent1();
    // The doll was touched while the ending waits for it.
    void endingEvent1LayerOn();
    // The light came on during the ending: its first overlay, shown again or made.
    void onLightOn();

private:
    // Adds a new first ending overlay at its slot (tag 78).
    void makeEnding1aLayer();

    Room& room_;
    EndingState& state_;
};

}  // namespace yomika
