/*
 * Shows one message card and then hands over by event. The card appears 2 s after init, the sound
 * plays at 4 s, and returnLayer runs at 9 s. makeMessage1 sets the last timer itself, so it runs
 * even when the card's picture is missing.
 */
#include "game/overlays/Ending2aLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/overlays/EndingOverlay.h"

namespace yomika {

engine::RefPtr<Ending2aLayer> Ending2aLayer::create() {
    return createWithSetUp(new Ending2aLayer());
}

engine::RefPtr<engine::Scene> Ending2aLayer::scene() {
    return wrapInScene(create());
}

bool Ending2aLayer::init() {
    // The music is not played by this layer; Ending2bLayer plays it.
    for (const char* sound : {"se_gameover2.mp3", "bgm_ending1.mp3"})
        engine::audio().preloadEffect(sound);
    ending::claimAllTouches(*this);
    ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 1, 2);
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, 2.0f);
    scheduleOnce(
        "makeEndingSE", [this] { makeEndingSE(); }, 4.0f);
    return true;
}

void Ending2aLayer::makeMessage1() {
    if (engine::Sprite* card = ending::addPicture(*this, "ending2message.png", 0.5f, 0.5f, 4, 5)) {
        // 5 s of standing and 2 s of fading match the 7 s until returnLayer.
        card->runAction(engine::Sequence::create(
            {engine::DelayTime::create(5.0f), engine::FadeOut::create(2.0f)}));
    }
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 7.0f);
}

void Ending2aLayer::makeEndingSE() {
    engine::audio().playEffect("se_gameover2.mp3");
}

void Ending2aLayer::returnLayer() {
    clearTouchListener();
    // Hidden before the event is posted, so its receivers find this layer already out of sight.
    setVisible(false);
    engine::events().post(event::endingEvent2bLayerOn);
}

}  // namespace yomika
