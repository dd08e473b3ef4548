#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "game/kit/SceneSlots.h"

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
    void curseMissionFlagCheck();
    // Its letter was just read.
    void activate() { active_ = true; }

    // The light came on: its items and curse picture, as its level and saved flags want them.
    virtual void onLightOn() {}
    // A touch began on the room (the doll needs nothing).
    virtual void onTap(engine::Vec2) {}
    // A touch moved over the room (the doll needs nothing).
    virtual void onRub(engine::Vec2) {}

    // Whether it can be played, then its own progress, for `dump game`.
    void describe(engine::JsonWriter& out) const;

protected:
    virtual void describeProgress(engine::JsonWriter&) const {}

    // The room is at this mission's level.
    [[nodiscard]] bool atItsLevel() const;
    // A sprite of the picture at the window fractions, added at its slot; null when the
    // picture is missing.
    engine::Sprite* placeSprite(const std::string& picture, float fx, float fy, SceneSlot where);
    // The same at a point of the window (one on a picture: see pointOnPicture).
    engine::Sprite* placeSprite(const std::string& picture, engine::Vec2 at, SceneSlot where);
    // The sprite kept in `kept` while it is in the room; otherwise one placed as placeSprite
    // does and kept there. For the invisible hit zones, which stand still: the game made them
    // anew on every touch, and a copy on top of one just like it changes nothing but the
    // count of nodes.
    engine::Sprite* keptSprite(engine::WeakRef<engine::Sprite>& kept, const std::string& picture,
                               engine::Vec2 at, SceneSlot where);
    // The room's node with this tag is there and the point is on it.
    [[nodiscard]] bool hitsNode(int tag, engine::Vec2 point) const;
    // The tap sparkle of the missions, with its sound, and without.
    void curseMissionEffect1(engine::Vec2 point);
    void curseMissionEffect2(engine::Vec2 point);
    // A clear without the common clear's sound and picture: the music stops, the flag is
    // saved and the light goes off after the delay, the clear message following.
    void clearSilently(float lightOffDelay);

    Room& room_;
    bool active_ = false;

private:
    int level_;
    bool replayable_;
};

// The eleven missions of levels 2 to 12, in the order the room asks them.
[[nodiscard]] std::vector<std::unique_ptr<CurseMission>> makeCurseMissions(Room& room);

}  // namespace yomika
