/*
 * Runs the opening narration on timers. Building the layer claims the touches, puts up the
 * backdrop and schedules makeMessage1, which hands all five lines to the narration helper at once,
 * each with its own delay, and schedules returnLayer. That last step ends the layer's part by
 * posting the event the tutorial starts from.
 */
#include "game/overlays/OpeningLayer.h"

#include <array>

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Sprite.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/overlays/ModalOverlay.h"
#include "game/overlays/Narration.h"

namespace yomika {
namespace {

constexpr narration::Style kStyle{"fonts/ipamp.ttf", 0.75f};

// Left edge, line steps below the base, and wait after the narration starts, line by line.
struct Placing {
    float x;
    int step;
    float delay;
};
// Delays count from makeMessage1, not from init: the last line waits 12 s, so it begins 17 s after
// the layer was made and has 3 s before returnLayer hides everything.
constexpr std::array<Placing, 5> kPlacings = {{
    {0.22f, 0, 0},
    {0.12f, 3, 2.5f},
    {0.12f, 9, 5.5f},
    {0.14f, 12, 7.0f},
    {0.27f, 18, 12.0f},
}};
// makeMessage1 indexes both arrays with the same i, so a line added to the texts needs a row here
// too.
static_assert(std::size(text::openingLines) == kPlacings.size());

}  // namespace

engine::RefPtr<OpeningLayer> OpeningLayer::create() {
    return createWithSetUp(new OpeningLayer());
}

engine::RefPtr<engine::Scene> OpeningLayer::scene() {
    return wrapInScene(create());
}

bool OpeningLayer::init() {
    // Taps during the narration are taken and change nothing.
    modal::claimTouches(*this, [](const engine::Touch&) {});
    if (auto background = engine::Sprite::create("background0.png")) {
        background->setPosition(yomika::windowPoint(0.5f, 0.5f));
        addChild(background, 1, kBackgroundTag);
    }
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, kNarrationStart);
    return true;
}

void OpeningLayer::makeMessage1() {
    for (std::size_t i = 0; i < kPlacings.size(); ++i) {
        const Placing& at = kPlacings[i];
        narration::addLine(
            *this, kStyle,
            {kFirstLineTag + static_cast<int>(i), at.x, at.step, at.delay, text::openingLines[i]});
    }
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, kNarrationLength);
}

// The event goes out last, when the layer is already hidden and has given up its touches.
void OpeningLayer::returnLayer() {
    clearTouchListener();
    setVisible(false);
    engine::events().post(event::tutorialEvent0);
}

}  // namespace yomika
