/*
 * Stops the music and shows a fading card over a backdrop while touches are claimed. One timer
 * ends it: returnLayer gives up the touches, starts the room's music and hides the layer.
 */
#include "game/overlays/Ending1aLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/overlays/EndingOverlay.h"

namespace yomika {

engine::RefPtr<Ending1aLayer> Ending1aLayer::create() {
    return createWithSetUp(new Ending1aLayer());
}

engine::RefPtr<engine::Scene> Ending1aLayer::scene() {
    return wrapInScene(create());
}

bool Ending1aLayer::init() {
    ending::claimAllTouches(*this);
    engine::audio().stopMusic();
    ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 0, 1);
    if (engine::Sprite* card = ending::addPicture(*this, "calendar8a.png", 0.5f, 0.5f, 1, 2)) {
        card->setScale(2.0f);
        // 1 + 2 + 1 = 4 s, so the card has faded 0.2 s before returnLayer.
        card->runAction(ending::fadeInHoldOut(1.0f, 2.0f));
    }
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, kReturnSeconds);
    return true;
}

void Ending1aLayer::returnLayer() {
    clearTouchListener();
    engine::audio().playMusic("bgm_basic.mp3", true);
    setVisible(false);
}

}  // namespace yomika
