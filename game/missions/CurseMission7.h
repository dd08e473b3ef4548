#pragma once

#include "game/missions/CurseMission.h"

namespace yomika {

// Curse mission 7: the pocket watch that slides away. Unlike the others it is set off from
// the letter album, where the seventh letter carries the curse until it is touched.
class CurseMission7 final : public CurseMission {
public:
    explicit CurseMission7(Room& room) : CurseMission(room, 7, true) {}

    // The cursed letter was touched in the album: the watch is in the room at once.
    void curseMission7Event();

    void onLightOn() override;
    void onTap(engine::Vec2 point) override;
};

}  // namespace yomika
