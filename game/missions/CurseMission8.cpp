// Curse mission 8: the paper balloon that circles the room.
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/missions/CurseMission.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// Fractions of the window, shared by placing a new balloon and putting a kept one back, so both
// land on one spot.
constexpr float kBalloonX = 0.5f;
constexpr float kBalloonY = 0.75f;

class CurseMission8 final : public CurseMission {
public:
    explicit CurseMission8(Room& room) : CurseMission(room, 8, true) {}

    void onLightOn() override {
        // The test does not read saved::curse8 itself, so having cleared the mission is no bar
        // here to the balloon showing again.
        const bool shows = dollState() == DollState::content && atItsLevel();
        if (engine::Node* balloon = room_.find(slot::mission8Item.tag)) {
            if (shows) {
                balloon->setPosition(windowPoint(kBalloonX, kBalloonY));
            } else {
                room_.remove(slot::mission8Item.tag);
            }
        } else if (shows) {
            placeSprite("cursemission8item1.png", kBalloonX, kBalloonY, slot::mission8Item);
        }
    }

    // No clear sound: the balloon takes its lap in silence.
    void onTap(engine::Vec2 point) override {
        if (!active_) return;
        engine::Node* balloon = room_.find(slot::mission8Item.tag);
        // Has to turn down a missing balloon too, since the pointer is dereferenced next.
        if (!hits(balloon, point)) return;
        OriginalAnimation::CurseMission8Animation(*balloon);
        clearSilently(3.5f);
    }
};

}  // namespace

// The class is local to this file, so other code makes it here; the caller owns the mission, and
// `room` must outlive it.
std::unique_ptr<CurseMission> makeCurseMission8(Room& room) {
    return std::make_unique<CurseMission8>(room);
}

}  // namespace yomika
