// Curse mission 9: the stain that fades while it is rubbed, one step a second.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/DollRoom.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr const char* kCursePicture = "cursemission9item2.png";
// The stain's opacity after each fade step.
constexpr std::uint8_t kFades[] = {230, 180, 120, 70, 30, 0};
constexpr int kFadeSteps = 5;

class CurseMission9 final : public CurseMission {
public:
    explicit CurseMission9(Room& room) : CurseMission(room, 9, false) {}

    void onLightOn() override {
        if (room_.find(slot::mission9Item.tag)) {
            if (!atItsLevel() || saved::get(saved::curse9)) room_.remove(slot::mission9Item.tag);
        } else if (atItsLevel()) {
            if (saved::get(saved::curse9)) {
                // Left from the clear, or made again for a room built after it; one is enough.
                if (!room_.find(slot::mission9Picture.tag))
                    room_.place(DollRoom::makeCursePicture(kCursePicture), slot::mission9Picture);
            } else {
                placeSprite("cursemission9item1.png", 0.7f, 0.4f, slot::mission9Item);
            }
        }
        if (!atItsLevel()) room_.remove(slot::mission9Picture.tag);
    }

    // A rub starts the next fade step a second on, unless one is already coming; a rub after
    // the last step lifts the stain.
    void onRub(engine::Vec2 point) override {
        if (!active_ || !hitsNode(slot::mission9Item.tag, point)) return;
        if (mission9Count_ < kFadeSteps) {
            room_.startOnce(
                "curseMission9Event", [this] { curseMission9Event(); }, 1.0f);
        } else if (mission9Count_ == kFadeSteps) {
            mission9Count_ = kFadeSteps + 1;
            room_.remove(slot::mission9Item.tag);
            room_.clearMission({.level = level(),
                                .cursePicture = kCursePicture,
                                .picturePlace = slot::mission9Picture,
                                .sound = "se_cursemission9se1.mp3",
                                .lightOffDelay = 1.0f});
            active_ = false;
        }
    }

    void curseMission9Event() {
        if (mission9Count_ > kFadeSteps) return;
        if (engine::Node* stain = room_.find(slot::mission9Item.tag))
            stain->setOpacity(kFades[mission9Count_]);
        engine::audio().playEffect("se_cursemisson9se1.mp3");
        ++mission9Count_;
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission9Count", mission9Count_);
    }

private:
    int mission9Count_ = 0;
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission9(Room& room) {
    return std::make_unique<CurseMission9>(room);
}

}  // namespace yomika
