#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The debug menu's way in and its two tests of the running game: the gauge's last full time
// moved back, and the level moved on.
class DebugTests {
public:
    explicit DebugTests(Room& room) : room_(room) {}

    // The gauge's last full time moves back two or three hours, alternately.
    void testDollGauge();
    // The level goes up by one, wrapping after 16.
    void testDollLv();
    // The debug menu's button; only a game started for debugging has it.
    void makeDebugButton();
    void makeDebugButtonOn();

    void describe(engine::JsonWriter& out) const {
        out.member("gaugeTestToggle", gaugeTestToggle_);
    }

private:
    Room& room_;
    int gaugeTestToggle_ = 0;
};

}  // namespace yomika
