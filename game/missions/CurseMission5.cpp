// Curse mission 5: one tap on the item under the doll, some time after the letter.
#include "game/missions/CurseMission.h"

namespace yomika {
namespace {

class CurseMission5 final : public CurseMission {
public:
    explicit CurseMission5(Room& room) : CurseMission(room, 5, false) {}
};

}  // namespace

std::unique_ptr<CurseMission> makeCurseMission5(Room& room) {
    return std::make_unique<CurseMission5>(room);
}

}  // namespace yomika
