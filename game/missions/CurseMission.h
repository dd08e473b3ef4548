#pragma once

#include <memory>
#include <vector>

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"

namespace yomika {

class Room;

// A curse mission (霊障): started by the letter of its level, played in the lit room while
// the doll needs nothing, cleared through the room's common clear. Each mission keeps its own
// progress and items and answers the three moments it cares about: the light coming on, a tap
// on the room and a rub over it.
class CurseMission {
public:
    CurseMission(Room& room, int level, bool replayable)
        : room_(room), level_(level), replayable_(replayable) {}
    virtual ~CurseMission() = default;
    CurseMission(const CurseMission&) = delete;
    CurseMission& operator=(const CurseMission&) = delete;

    [[nodiscard]] int level() const { return level_; }
    [[nodiscard]] bool active() const { return active_; }
    // Playable once its letter has been read; a mission that can be replayed stays playable
    // after it was cleared, the others only until then.
    void curseMissonFlagCheck();

    // The light came on: its items, while it can be played.
    virtual void onLightOn() {}
    // A touch began on the room (the doll needs nothing).
    virtual void onTap(engine::Vec2) {}
    // A touch moved over the room (the doll needs nothing).
    virtual void onRub(engine::Vec2) {}

    // Whether it can be played, then its own progress, for `dump game`.
    void describe(engine::JsonWriter& out) const;

protected:
    virtual void describeProgress(engine::JsonWriter&) const {}

    Room& room_;
    bool active_ = false;

private:
    int level_;
    bool replayable_;
};

// The eleven missions of levels 2 to 12, in the order the room asks them.
[[nodiscard]] std::vector<std::unique_ptr<CurseMission>> makeCurseMissions(Room& room);

}  // namespace yomika
