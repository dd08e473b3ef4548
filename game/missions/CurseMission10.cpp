// Curse mission 10: ten taps on the knot in the shoji, and the eyes behind it show.
#include "game/PictureLayout.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr int kTapsToClear = 10;

class CurseMission10 final : public CurseMission {
public:
    explicit CurseMission10(Room& room) : CurseMission(room, 10, false) {}

    void onLightOn() override {
        if (room_.find(slot::mission10Target.tag)) {
            if (!atItsLevel() || saved::get(saved::curse10))
                room_.remove(slot::mission10Target.tag);
        } else if (atItsLevel()) {
            if (saved::get(saved::curse10)) {
                // Left from the clear, or made again for a room built after it; one is enough.
                if (!room_.find(slot::mission10Item.tag)) placeEyes();
            } else {
                placeSprite("cursemission10decision.png", pointOnRoomPicture({0.7f, 0.72f}),
                            slot::mission10Target);
            }
        }
        if (!atItsLevel()) room_.remove(slot::mission10Item.tag);
    }

    void onTap(engine::Vec2 point) override {
        if (!active_ || !hitsNode(slot::mission10Target.tag, point)) return;
        if (mission10Taps_ < kTapsToClear - 1) {
            curseMissionEffect2(point);
            room_.playSoundLater("se_cursemission10se1.mp3", 0);
            ++mission10Taps_;
            return;
        }
        mission10Taps_ = kTapsToClear;
        room_.remove(slot::mission10Target.tag);
        placeEyes();
        room_.clearMission(
            {.level = level(), .sound = "se_cursemission10se2.mp3", .lightOffDelay = 1.0f});
        active_ = false;
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission10Taps", mission10Taps_);
    }

private:
    // A plain picture, not a curse picture: the eyes sit in the shoji.
    // Where the mark was, on the room's picture.
    void placeEyes() {
        placeSprite("cursemission10item1.png", pointOnRoomPicture({0.7f, 0.7f}),
                    slot::mission10Item);
    }

    int mission10Taps_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission10(Room& room) {
    return std::make_unique<CurseMission10>(room);
}

}  // namespace yomika
