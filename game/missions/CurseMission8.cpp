// Curse mission 8: the item that circles the room.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission8 final : public CurseMission {
public:
    explicit CurseMission8(Room& room) : CurseMission(room, 8, true) {}
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission8(Room& room) {
    return std::make_unique<CurseMission8>(room);
}

}  // namespace yomika
