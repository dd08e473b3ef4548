/*
 * Puts the watch in the room from either the album's event or a light-on, under one slot tag by
 * which later light-ons and the tap find it again.
 */
#include "game/missions/CurseMission7.h"

#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

constexpr const char* kWatch = "cursemission7item2.png";
constexpr float kWatchX = 0.7f;
constexpr float kWatchY = 0.63f;

}  // namespace

void CurseMission7::curseMission7Event() {
    placeSprite(kWatch, kWatchX, kWatchY, slot::mission7Item);
}

void CurseMission7::onLightOn() {
    // A watch placed by curseMission7Event(), which tests none of these, goes at the next light-on
    // if one fails.
    const bool shows =
        atItsLevel() && saved::get(saved::curse7curseFlag) && dollState() == DollState::content;
    if (engine::Node* watch = room_.find(slot::mission7Item.tag)) {
        if (shows) {
            // The tap's animation moves this same node, so a kept watch is put back at its start.
            watch->setPosition(windowPoint(kWatchX, kWatchY));
        } else {
            room_.remove(slot::mission7Item.tag);
        }
    } else if (shows) {
        placeSprite(kWatch, kWatchX, kWatchY, slot::mission7Item);
    }
}

// No clear sound: the watch slides out of the room in silence.
void CurseMission7::onTap(engine::Vec2 point) {
    if (!active_) return;
    engine::Node* watch = room_.find(slot::mission7Item.tag);
    if (!hits(watch, point)) return;
    OriginalAnimation::CurseMission7Animation(*watch);
    clearSilently(3.5f);
}

}  // namespace yomika
