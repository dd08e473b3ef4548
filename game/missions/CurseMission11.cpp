// Curse mission 11: three taps on the mark on the ceiling bring down the cord, and a tap on
// the cord breaks the curse.
#include "game/PictureLayout.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/DollRoom.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr const char* kCursePicture = "cursemission11item2.png";
constexpr int kCordFalls = 2;

class CurseMission11 final : public CurseMission {
public:
    explicit CurseMission11(Room& room) : CurseMission(room, 11, false) {}

    // After a clear the mark and the picture go together at the next light-on, and the
    // picture comes back at the one after.
    void onLightOn() override {
        const bool gone = !atItsLevel() || saved::get(saved::curse11);
        if (room_.find(slot::mission11Target.tag)) {
            if (gone) {
                room_.remove(slot::mission11Target.tag);
                room_.remove(slot::mission11Picture.tag);
            }
        } else if (atItsLevel()) {
            if (saved::get(saved::curse11)) {
                if (!room_.find(slot::mission11Picture.tag))
                    room_.place(DollRoom::makeCursePicture(kCursePicture), slot::mission11Picture);
            } else {
                placeSprite("cursemission11decision.png", pointOnRoomPicture({0.8f, 0.83f}),
                            slot::mission11Target);
            }
        }
        room_.remove(slot::mission11Item.tag);
        // The cord fell and was not tapped before the light went off: it has gone, so the
        // mark must be able to bring it down again, or the mission could not be finished.
        if (active_ && mission11Step_ > kCordFalls) mission11Step_ = kCordFalls;
        if (!atItsLevel()) room_.remove(slot::mission11Picture.tag);
    }

    // The mark first, then the cord: one touch where they overlap can do both.
    void onTap(engine::Vec2 point) override {
        if (!active_ || !room_.find(slot::mission11Target.tag)) return;
        if (hitsNode(slot::mission11Target.tag, point)) tapMark(point);
        if (hitsNode(slot::mission11Item.tag, point)) {
            room_.clearMission({.level = level(),
                                .cursePicture = kCursePicture,
                                .picturePlace = slot::mission11Picture,
                                .lightOffDelay = 2.0f});
            active_ = false;
        }
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission11Step", mission11Step_);
    }

private:
    void tapMark(engine::Vec2 point) {
        if (mission11Step_ < kCordFalls) {
            room_.playSoundLater("se_cursemission10se1.mp3", 0);
            curseMissionEffect2(point);
            ++mission11Step_;
        } else if (mission11Step_ == kCordFalls) {
            mission11Step_ = kCordFalls + 1;
            dropCord();
            room_.playSoundLater("se_cursemission11se1.mp3", 0.5f);
        }
    }

    // Hung from its right end at the top edge, it swings down into the room.
    void dropCord() {
        auto cord = engine::Sprite::create("cursemission11item1.png");
        if (!cord) return;
        cord->setAnchorPoint({1.0f, 0.5f});
        cord->setPosition(windowPoint(0.55f, 1.0f));
        room_.place(cord, slot::mission11Item);
        OriginalAnimation::CurseMission11Animation(*cord);
    }

    int mission11Step_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission11(Room& room) {
    return std::make_unique<CurseMission11>(room);
}

}  // namespace yomika
