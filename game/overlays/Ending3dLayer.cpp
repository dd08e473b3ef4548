/*
 * Tells the true ending in four steps, each of which schedules the next. Counted from init, the
 * first narration comes at 3 s, the second at 24 s, the two message pictures at 44 s and 50 s, and
 * the event that ends the layer at 56 s. Tags keep the steps apart: each narration is removed by
 * its tag range before the next content is added.
 */
#include "game/overlays/Ending3dLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/overlays/EndingOverlay.h"
#include "game/overlays/Narration.h"

namespace yomika {
namespace {

constexpr narration::Style kFirstStyle{"fonts/onryou.ttf", 0.85f};
// Tags 5 to 11 are the range makeMessage2 removes, so a change to the tags here must be made there
// too.
constexpr narration::Line kFirstLines[] = {
    {5, 0.08f, 0, 2.0f, text::ending3Line1},    {6, 0.18f, 3, 4.5f, text::ending3Line2},
    {7, 0.13f, 9, 7.0f, text::ending3Line3},    {8, 0.16f, 12, 9.0f, text::ending3Line4},
    {9, 0.02f, 15, 11.0f, text::ending3Line5},  {10, 0.18f, 21, 15.0f, text::ending3Line6},
    {11, 0.14f, 24, 17.5f, text::ending3Line7},
};
constexpr narration::Style kSecondStyle{"fonts/onryou.ttf", 0.75f};
constexpr narration::Line kSecondLines[] = {
    {11, 0.28f, 0, 2.0f, text::ending3Line8},
    {12, 0.2f, 6, 4.5f, text::ending3Line9},
    {13, 0.24f, 9, 7.0f, text::ending3Line10},
    {14, 0.28f, 15, 14.0f, text::ending3Line11},
};

// Adds a picture that fades in, holds and fades out within 2 + 2 + 2 = 6 s. It starts at opacity 0
// so that it cannot be seen at full strength before the fade-in takes hold. A missing picture adds
// nothing, and the steps go on without it.
void addMessagePicture(engine::Node& layer, const char* file, int tag) {
    if (engine::Sprite* message = ending::addPicture(layer, file, 0.5f, 0.5f, 4, tag)) {
        message->setOpacity(0);
        message->runAction(ending::fadeInHoldOut(2.0f, 2.0f));
    }
}

}  // namespace

engine::RefPtr<Ending3dLayer> Ending3dLayer::create() {
    return createWithSetUp(new Ending3dLayer());
}

engine::RefPtr<engine::Scene> Ending3dLayer::scene() {
    return wrapInScene(create());
}

bool Ending3dLayer::init() {
    for (const char* sound : {"se_ending1.mp3", "bgm_ending3.mp3"})
        engine::audio().preloadEffect(sound);
    ending::claimAllTouches(*this);
    ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 0, 1);
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, 3.0f);
    return true;
}

void Ending3dLayer::makeMessage1() {
    narration::addLines(*this, kFirstStyle, kFirstLines);
    scheduleOnce(
        "makeMessage2", [this] { makeMessage2(); }, 21.0f);
}

void Ending3dLayer::makeMessage2() {
    // Tag 11 is taken again by the first line below.
    narration::removeLines(*this, 5, 11);
    narration::addLines(*this, kSecondStyle, kSecondLines);
    scheduleOnce(
        "makeMessage3", [this] { makeMessage3(); }, 20.0f);
}

void Ending3dLayer::makeMessage3() {
    engine::audio().stopMusic();
    // Clears the second narration, tags 11 to 14; the pictures take 15 and 16, outside both
    // narrations.
    narration::removeLines(*this, 11, 14);
    addMessagePicture(*this, "ending3message1.png", 15);
    // 6 s is the full run of the first picture, so the second begins when the first has faded and
    // the two do not overlap.
    scheduleOnce(
        "makeMessage4", [this] { makeMessage4(); }, 6.0f);
}

void Ending3dLayer::makeMessage4() {
    addMessagePicture(*this, "ending3message2.png", 16);
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 6.0f);
}

void Ending3dLayer::returnLayer() {
    clearTouchListener();
    engine::events().post(event::endingEvent3d);
    setVisible(false);
}

}  // namespace yomika
