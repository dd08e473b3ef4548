#pragma once

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"

namespace yomika {

class Room;

// The two kinds of care: an offering followed by fifteen prayers, and a haircut with scissors
// dragged over the doll. An action the doll does not need is answered with a refusal.
class Care {
public:
    explicit Care(Room& room) : room_(room) {}

    void offering();
    void cutHairing();
    void prayButtonOn();
    void makePray();
    void prayEffect();
    void goodEffect();
    void makeScissor(engine::Vec2 point);
    void hairCutEffect(engine::Vec2 point);
    void cutHairCount();

    // The care's parts of a touch on the room.
    void touchBegan(engine::Vec2 point);
    // False when the touch may go no further: the scissors are out with nothing to cut.
    [[nodiscard]] bool touchMoved(engine::Vec2 point);
    void touchEnded();

    [[nodiscard]] int hairCutCount() const { return hairCutCount_; }
    // The cuts the hair still needs are added when the hair is made.
    void addCuts(int cuts) { hairCutCount_ += cuts; }
    void setHairCutCount(int cuts) { hairCutCount_ = cuts; }

    void describe(engine::JsonWriter& out) const;

private:
    // The stroke after the last cut: scissors away, praise, refill, light off.
    void finishHairCut();
    void removeScissors();

    Room& room_;
    int prayCount_ = 0;
    int hairCutCount_ = 0;
    bool prayMode_ = false;
    bool scissorsMode_ = false;
};

}  // namespace yomika
