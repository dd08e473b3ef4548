#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The room light and what only the light decides: going dark after care or an outbreak, the
// short lighting for the help-call photograph, and the rewards of a help call and of the
// sutra, during which the room takes no touch. Switching on is the scene's own flow.
class LightSwitch {
public:
    explicit LightSwitch(Room& room) : room_(room) {}

    [[nodiscard]] bool isOn() const { return lightOn_; }
    // The light is on from now; the scene's light-on flow lights the room step by step.
    void turnOn() { lightOn_ = true; }
    // The light is off from now, for the endings' flicker, which darkens the room itself.
    void turnOff() { lightOn_ = false; }
    // The lit background in place of every dark one: the care button can be used, the
    // switch is hidden.
    void showLitRoom();
    void switchLiteOff();
    // A one-shot light-off; asked again while one is pending, the pending one stands.
    void switchLiteOffAfter(float delay);
    void setSwitchEnabled(bool enabled);

    void switchLiteOnScreenShot();
    void switchLiteOffScreenShot();

    void snsSuccessEvent();
    void snsSuccessEffect();
    void snsSuccessVoice();
    void switchLiteOffSnsSuccess();
    void snsErrorMessage1();
    void sutraChant();
    // A help-call sequence is running.
    [[nodiscard]] bool touchLocked() const { return touchLocked_; }

    void describe(engine::JsonWriter& out) const;

private:
    // The room as every light-off leaves it: the buttons back, the care button out of reach,
    // the dark picture and the switch.
    void darkenRoom();

    Room& room_;
    bool lightOn_ = false;
    bool touchLocked_ = false;
};

}  // namespace yomika
