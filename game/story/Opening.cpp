/*
 * Starts the narration at most once per object: the pending flag is cleared after the first start.
 */
#include "game/story/Opening.h"

#include "game/Host.h"
#include "game/model/DollState.h"
#include "game/overlays/OpeningLayer.h"
#include "game/room/Room.h"

namespace yomika {

void Opening::startIfPending() {
    if (!openingPending_) return;
    setDollState(DollState::wantsBoth);
    openingEvent();
    // From now on SplashScene::launch takes the member's path.
    saved::set(saved::member, true);
    openingPending_ = false;
}

void Opening::openingEvent() {
    host().hideAdViews();
    room_.place(OpeningLayer::create(), slot::openingLayer);
}

}  // namespace yomika
