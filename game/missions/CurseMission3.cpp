// Curse mission 3: three taps on the item by the doll.
#include "game/missions/CurseMission.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

class CurseMission3 final : public CurseMission {
public:
    explicit CurseMission3(Room& room) : CurseMission(room, 3, true) {}

    // Once cleared, the item is made and taken away on alternate light-ons, so the mission
    // can be played again on every other one.
    void onLightOn() override {
        const bool content = dollState() == DollState::content;
        if (room_.find(slot::mission3Item.tag)) {
            if (!atItsLevel() || saved::get(saved::curse3) || !content)
                room_.remove(slot::mission3Item.tag);
        } else if (content && atItsLevel()) {
            placeSprite("cursemission3item1.png", 0.7f, 0.7f, slot::mission3Item);
        }
        room_.remove(slot::mission3Picture.tag);
    }

    void onTap(engine::Vec2 point) override {
        if (!active_ || !hitsNode(slot::mission3Item.tag, point)) return;
        if (mission3Step_ < 2) {
            curseMissionEffect1(point);
            ++mission3Step_;
            return;
        }
        mission3Step_ = 3;
        room_.remove(slot::mission3Item.tag);
        room_.clearMission({.level = level(),
                            .cursePicture = "cursemission3item2.png",
                            .picturePlace = slot::mission3Picture,
                            .lightOffDelay = 1.5f});
        mission3Step_ = 0;
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission3Step", mission3Step_);
    }

private:
    int mission3Step_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission3(Room& room) {
    return std::make_unique<CurseMission3>(room);
}

}  // namespace yomika
