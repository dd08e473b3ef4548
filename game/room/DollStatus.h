#pragma once

#include "engine/debug/JsonWriter.h"

namespace yomika {

class Room;

// The doll's heartbeat: the time counted towards the next outbreak of a need, the gauges and
// labels of the head-up display as care is counted, and the level-up.
class DollStatus {
public:
    explicit DollStatus(Room& room) : room_(room) {}

    // The count starts from the last time the gauge was full.
    void restartCount();
    void resetCount() { secondsSinceStatus_ = 0; }
    // The per-frame part: the frame's time counted; the outbreak check is due once 29 whole
    // seconds have been.
    void count(float dt) { secondsSinceStatus_ += dt; }
    [[nodiscard]] bool statusCheckDue() const;
    void statusUpdate();

    void makeDollMesUpdate2();
    void makeDollGaugeUpdate2();
    // Care counted: the offering or haircut that ended a need, an offering with the haircut
    // still wanted, a creature driven away, a help call answered.
    void goodStatusUpdate();
    void goodStatusUpdate2();
    void goodStatusUpdate3();
    void goodStatusUpdate4();
    void makeDollMesUpdate();
    void makeExpMesUpdate();
    void makeExpMes2Update();
    void makeLvUpdate();
    void makeExpGaugeUpdate();
    void levelUpEvent();
    void lvUpEffect();

    [[nodiscard]] bool levelUpPending() const { return levelUpPending_; }
    void setLevelUpPending(bool pending) { levelUpPending_ = pending; }

    void describe(engine::JsonWriter& out) const;

private:
    // The care gauge is refilled: saved full from now while the meter slides to full.
    void dollGaugeAction();

    Room& room_;
    float secondsSinceStatus_ = 0;
    bool levelUpPending_ = false;
};

}  // namespace yomika
