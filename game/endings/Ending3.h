#pragma once

namespace yomika {

class EndingFlicker;
class Room;
struct EndingState;

// The true ending: every curse lifted, a flash, the congratulation, the long narration in the
// dark and, in the last lit room, the doll's last letter.
class Ending3 {
public:
    Ending3(Room& room, EndingState& state, EndingFlicker& flicker)
        : room_(room), state_(state), flicker_(flicker) {}

    void endingEvent3();
    // The light came on during the ending: the music stops and the ending begins.
    void onLightOn();
    void endingEvent3a();
    void endingEvent3b();
    void endingEvent3c();
    void endingEvent3d();
    void endingEvent3aLayerOn();
    void endingEvent3bLayerOn();
    void endingEvent3dLayerOn();
    void endingEvent3aLayerOnAfter(float delay);
    void endingEvent3bLayerOnAfter(float delay);
    void endingEvent3dLayerOnAfter(float delay);
    void ending3Effect();
    void endingEvent3bCharaOff();
    // The flicker's first light-off: the room's music back and the long narration.
    void narrationInTheDark();
    // The flicker's last light-on: the room's music and the letter on the ending picture.
    void lastRoom();
    void endingEvent3makeLetter();
    void endingEvent3makeLetterOn();

private:
    Room& room_;
    EndingState& state_;
    EndingFlicker& flicker_;
};

}  // namespace yomika
