/*
 * Fades a full picture in and out once, with touches claimed, and then posts the event for the
 * next step and hides.
 */
#include "game/overlays/Ending3bLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/overlays/EndingOverlay.h"

namespace yomika {

engine::RefPtr<Ending3bLayer> Ending3bLayer::create() {
    return createWithSetUp(new Ending3bLayer());
}

engine::RefPtr<engine::Scene> Ending3bLayer::scene() {
    return wrapInScene(create());
}

bool Ending3bLayer::init() {
    ending::claimAllTouches(*this);
    if (engine::Sprite* flash = ending::addPicture(*this, "background_w.png", 0.5f, 0.5f, 0, 1))
        flash->runAction(ending::fadeInHoldOut(2.0f, 2.0f));
    // 2 s in, 2 s held and 2 s out take exactly these 6 s; a longer flash would be cut off by
    // returnLayer.
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 6.0f);
    return true;
}

void Ending3bLayer::returnLayer() {
    clearTouchListener();
    engine::events().post(event::endingEvent3c);
    setVisible(false);
}

}  // namespace yomika
