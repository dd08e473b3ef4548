#include "game/story/Opening.h"

#include "game/model/DollState.h"

namespace yomika {

void Opening::startIfPending() {
    if (!openingPending_) return;
    setDollState(DollState::wantsBoth);
    openingEvent();
    saved::set(saved::member, true);
    openingPending_ = false;
}

// Comes with the story: the narration layer.
void Opening::openingEvent() {}

}  // namespace yomika
