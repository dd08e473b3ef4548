#pragma once

#include <string>
#include <vector>

#include "engine/media/PicturePrefetch.h"

namespace yomika {

class Ending2;
class Ending3;
class Room;
struct EndingState;

// The light flicker that carries endings 2 and 3: off and on again on timers, each step of
// `endingStage` bringing the doll nearer (ending 2) or the story on (ending 3).
class EndingFlicker {
public:
    static constexpr float kOffToOnSeconds = 2.0f;
    static constexpr float kOnToOffSeconds = 2.0f;
    static constexpr float kOverlaySeconds = 4.0f;

    EndingFlicker(Room& room, EndingState& state, Ending2& ending2, Ending3& ending3)
        : room_(room), state_(state), ending2_(ending2), ending3_(ending3) {}

    void switchLiteOffEnding2();
    void switchLiteOnEnding2();
    // The light goes off after the delay (once: a pending request keeps its time).
    void switchLiteOffAfter(float delay);
    void switchLiteOnAfter(float delay);

private:
    // What the lit room leads to at this stage.
    void afterLightOn();
    // The full-screen pictures the next step shows are decoded while this one plays; the
    // ones of the step before are let go.
    void prefetch(const std::vector<std::string>& pictures);

    Room& room_;
    EndingState& state_;
    Ending2& ending2_;
    Ending3& ending3_;
    std::vector<engine::PicturePrefetch> comingPictures_;
};

}  // namespace yomika
