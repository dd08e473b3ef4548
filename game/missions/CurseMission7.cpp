#include "game/missions/CurseMission7.h"

namespace yomika {

// Comes with the mission's own piece: the mission shows once the album lets it go.
void CurseMission7::curseMission7Event() {}

}  // namespace yomika
