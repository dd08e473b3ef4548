#include "game/missions/CurseMission.h"

#include <string>

#include "game/model/SavedKeys.h"

namespace yomika {

void CurseMission::curseMissonFlagCheck() {
    active_ =
        saved::get(saved::letter(level_)) && (replayable_ || !saved::get(saved::curse(level_)));
}

void CurseMission::describe(engine::JsonWriter& out) const {
    out.member("mission" + std::to_string(level_) + "Active", active_);
    describeProgress(out);
}

}  // namespace yomika
