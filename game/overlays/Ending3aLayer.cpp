/*
 * Shows two lines of text over the room and then passes control on by event. The lines come 2 s
 * after init and returnLayer runs 9 s later, at 11 s. Touches are claimed from init on, so the
 * room is in sight but does not react meanwhile.
 */
#include "game/overlays/Ending3aLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/overlays/EndingOverlay.h"
#include "game/overlays/Narration.h"

namespace yomika {
namespace {

// Black, to be read over the lit room.
constexpr narration::Style kStyle{"fonts/onryou.ttf", 0.6f, {0, 0, 0}};
constexpr narration::Line kLines[] = {
    {5, 0.36f, 0, 2.0f, text::congratulations},
    {6, 0.19f, 3, 4.5f, text::laidToRest},
};

}  // namespace

engine::RefPtr<Ending3aLayer> Ending3aLayer::create() {
    return createWithSetUp(new Ending3aLayer());
}

engine::RefPtr<engine::Scene> Ending3aLayer::scene() {
    return wrapInScene(create());
}

bool Ending3aLayer::init() {
    ending::claimAllTouches(*this);
    // Transparent: the room stays in sight.
    if (engine::Sprite* backdrop = ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 0, 1))
        backdrop->setOpacity(0);
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, 2.0f);
    return true;
}

void Ending3aLayer::makeMessage1() {
    narration::addLines(*this, kStyle, kLines);
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 9.0f);
}

void Ending3aLayer::returnLayer() {
    // The touches are given up before the event goes out, so an overlay that starts on it does not
    // meet this layer's claim.
    clearTouchListener();
    engine::events().post(event::endingEvent3b);
    setVisible(false);
}

}  // namespace yomika
