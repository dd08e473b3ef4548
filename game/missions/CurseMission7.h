#pragma once

#include "game/missions/CurseMission.h"

namespace yomika {

// Curse mission 7: the item that slides away. Unlike the others it is set off from the letter
// album, where the seventh letter carries the curse until it is touched.
class CurseMission7 final : public CurseMission {
public:
    explicit CurseMission7(Room& room) : CurseMission(room, 7, true) {}

    // The cursed letter was touched in the album.
    void curseMission7Event();
};

}  // namespace yomika
