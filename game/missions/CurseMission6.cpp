// Curse mission 6: the calendar that hangs upside down. Its corners are tapped clockwise from
// the top right, as many taps as the day it shows.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/PictureLayout.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/missions/CurseMission.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr const char* kZone = "cursemisson6decision.png";
// The steps at which each corner is the right one to tap; 8 is past the last.
constexpr int kLastStep = 8;

class CurseMission6 final : public CurseMission {
public:
    explicit CurseMission6(Room& room) : CurseMission(room, 6, false) {}

    void onLightOn() override {
        if (atItsLevel() && !saved::get(saved::curse6)) mirrorCalendar(true);
    }

    // The zones are there from the first touch, at any level, for as long as the mission is
    // playable.
    void onTap(engine::Vec2 point) override {
        if (!active_) return;
        // On the calendar's corners, wherever the window's height puts the calendar.
        const engine::Node* calendar = room_.find(slot::calendar.tag);
        const auto zone = [&](int corner, float fx, float fy) {
            return keptSprite(zones_[corner], kZone, pointOnPicture(calendar, {fx, fy}),
                              slot::mission6HitZone);
        };
        const engine::Sprite* topLeft = zone(0, 0.09f, 0.86f);
        const engine::Sprite* topRight = zone(1, 0.24f, 0.86f);
        const engine::Sprite* bottomLeft = zone(2, 0.09f, 0.70f);
        const engine::Sprite* bottomRight = zone(3, 0.24f, 0.70f);
        tapCorner(topRight, point, {1, 5});
        tapCorner(bottomRight, point, {2, 6});
        tapCorner(bottomLeft, point, {3, 7});
        tapCorner(topLeft, point, {4, 4});
    }

    // As many corners as the day on the calendar: it shakes, and the curse breaks.
    void curseMission6Check(int step) {
        if (step != saved::get(saved::pastDay)) return;
        engine::audio().stopMusic();
        if (engine::Node* calendar = room_.find(slot::calendar.tag))
            OriginalAnimation::CurseMission6Animation(*calendar);
        room_.startOnce(
            "curseMission6Event", [this] { curseMission6Event(); }, 3.5f);
    }

    void curseMission6Event() {
        mirrorCalendar(false);
        room_.clearMission({.level = level(),
                            .cursePicture = "background6a.png",
                            .picturePlace = slot::missionPicture,
                            .lightOffDelay = 2.0f,
                            .stopsMusic = false});
        active_ = false;
    }

protected:
    void describeProgress(engine::JsonWriter& out) const override {
        out.member("mission6Step", mission6Step_);
    }

private:
    struct Steps {
        int first, second;
    };

    void tapCorner(const engine::Sprite* corner, engine::Vec2 point, Steps accepted) {
        if (mission6Step_ >= kLastStep || !hits(corner, point)) return;
        if (mission6Step_ != accepted.first && mission6Step_ != accepted.second) return;
        curseMissionEffect1(point);
        curseMission6Check(mission6Step_);
        ++mission6Step_;
    }

    void mirrorCalendar(bool mirrored) {
        if (auto* calendar = dynamic_cast<engine::Sprite*>(room_.find(slot::calendar.tag))) {
            calendar->setFlipX(mirrored);
            calendar->setFlipY(mirrored);
        }
    }

    int mission6Step_ = 1;
    // Top left, top right, bottom left, bottom right.
    engine::WeakRef<engine::Sprite> zones_[4];
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission6(Room& room) {
    return std::make_unique<CurseMission6>(room);
}

}  // namespace yomika
