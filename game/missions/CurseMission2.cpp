// Curse mission 2: the two hit zones beside the doll, then the falling item.
#include "game/PictureLayout.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/DollRoom.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

class CurseMission2 final : public CurseMission {
public:
    explicit CurseMission2(Room& room) : CurseMission(room, 2, false) {}

    // Only the curse picture: the mission's item comes with the taps.
    void onLightOn() override {
        const bool pictureStays = atItsLevel() && saved::get(saved::curse2);
        if (room_.find(slot::missionPicture.tag)) {
            if (!pictureStays) room_.remove(slot::missionPicture.tag);
        } else if (pictureStays) {
            room_.place(DollRoom::makeCursePicture("cursemission2item2.png"), slot::missionPicture);
        }
    }

    // Left, right, left, then the item that fell. The zones are there from the first touch,
    // at any level, for as long as the mission is playable.
    void onTap(engine::Vec2 point) override {
        if (!active_) return;
        const engine::Sprite* left =
            keptSprite(zones_[0], kZone, pointOnRoomPicture({0.35f, 0.5f}), slot::mission2HitZone);
        const engine::Sprite* right =
            keptSprite(zones_[1], kZone, pointOnRoomPicture({0.65f, 0.5f}), slot::mission2HitZone);
        if (hits(left, point)) {
            if (mission2Step_ == 0) {
                curseMissionEffect1(point);
                mission2Step_ = 1;
            } else if (mission2Step_ == 2) {
                curseMissionEffect1(point);
                dropItem();
                mission2Step_ = 3;
                room_.playSoundLater("se_cursemisson2se1.mp3", 0.5f);
            }
        }
        if (hits(right, point) && mission2Step_ == 1) {
            curseMissionEffect1(point);
            mission2Step_ = 2;
        }
        engine::Sprite* item = mission2Item_.get();
        if (mission2Step_ == 3 && hits(item, point)) {
            room_.clearMission({.level = level(),
                                .cursePicture = "cursemission2item2.png",
                                .picturePlace = slot::missionPicture,
                                .lightOffDelay = 1.0f});
            item->removeFromParent();
            mission2Step_ = 4;
        }
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        if (engine::Sprite* item = mission2Item_.get()) {
            out.member("mission2Item", item->pictureName());
        } else {
            out.nullMember("mission2Item");
        }
        out.member("mission2Step", mission2Step_);
    }

private:
    static constexpr const char* kZone = "cursemisson2decision.png";

    // From the top edge down beside the doll.
    void dropItem() {
        engine::Sprite* item =
            placeSprite("cursemission2item1.png", 0.22f, 1.0f, slot::mission2Item);
        mission2Item_ = item;
        if (item) OriginalAnimation::CurseMission2Animation(*item);
    }

    int mission2Step_ = 0;
    // The falling item while it is in the room.
    engine::WeakRef<engine::Sprite> mission2Item_;
    // Left and right.
    engine::WeakRef<engine::Sprite> zones_[2];
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission2(Room& room) {
    return std::make_unique<CurseMission2>(room);
}

}  // namespace yomika
