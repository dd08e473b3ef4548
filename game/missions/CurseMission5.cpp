// Curse mission 5: one tap on the figure by the shoji, in the letter's second hour.
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/DollRoom.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// The figure shows from an hour after the letter was read until two hours after.
constexpr std::int64_t kShowsFrom = 3600;
constexpr std::int64_t kShowsUntil = 7199;

class CurseMission5 final : public CurseMission {
public:
    explicit CurseMission5(Room& room) : CurseMission(room, 5, false) {}

    void onLightOn() override {
        restartAnUnknownHour();
        if (room_.find(slot::mission5Item.tag)) {
            if (!atItsLevel()) room_.remove(slot::mission5Item.tag);
        } else if (atItsLevel()) {
            if (saved::get(saved::curse5)) {
                placeFigure();
                room_.place(DollRoom::makeCursePicture(kCursePicture), slot::mission5Picture);
            } else if (inTheLettersSecondHour()) {
                placeFigure();
            }
        }
        if (!atItsLevel()) room_.remove(slot::mission5Picture.tag);
    }

    void onTap(engine::Vec2 point) override {
        if (!active_ || !hitsNode(slot::mission5Item.tag, point)) return;
        room_.clearMission({.level = level(),
                            .cursePicture = kCursePicture,
                            .picturePlace = slot::mission5Picture,
                            .lightOffDelay = 1.0f});
        active_ = false;
    }

private:
    static constexpr const char* kCursePicture = "cursemission5item2.png";

    void placeFigure() { placeSprite("cursemission5item1.png", 0.65f, 0.7f, slot::mission5Item); }

    static bool inTheLettersSecondHour() {
        const std::int64_t since =
            std::int64_t{engine::clock().now()} - saved::get(saved::curse5TimeCnt);
        return since >= kShowsFrom && since <= kShowsUntil;
    }

    // A mission under way whose letter has no reading time (none stored), or one later than
    // now (the clock was put back), would never see its hour: its hour starts now instead.
    void restartAnUnknownHour() const {
        const std::int32_t readAt = saved::get(saved::curse5TimeCnt);
        const std::int32_t now = engine::clock().now();
        if (active_ && (readAt <= 0 || readAt > now)) saved::set(saved::curse5TimeCnt, now);
    }
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission5(Room& room) {
    return std::make_unique<CurseMission5>(room);
}

}  // namespace yomika
