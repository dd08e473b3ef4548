/*
 * Runs the good ending's narration in two parts over a picture. Counted from init, the picture and
 * the first lines come at 4 s, a dimming backdrop at 7 s, the music at 7.5 s, the second lines at
 * 26 s and the finish scene at 36 s. The backdrop and music timers start in init and do not follow
 * makeMessage1 if its delay is changed.
 */
#include "game/overlays/Ending2bLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/overlays/EndingOverlay.h"
#include "game/overlays/Narration.h"

namespace yomika {
namespace {

constexpr int kBackgroundTag = 1;
constexpr const char* kEndingPicture = "ending2image.png";
constexpr narration::Style kFirstStyle{"fonts/onryou.ttf", 0.85f};
// Tags 5 to 12 are the range makeMessage2 clears; a line added here with tag 13 would need that
// range widened.
constexpr narration::Line kFirstLines[] = {
    {5, 0.28f, 0, 5.0f, text::ending2Line1},    {6, 0.22f, 3, 6.5f, text::ending2Line2},
    {7, 0.12f, 9, 8.5f, text::ending2Line3},    {8, 0.28f, 12, 10.0f, text::ending2Line4},
    {9, 0.23f, 15, 11.0f, text::ending2Line5},  {10, 0.14f, 18, 12.0f, text::ending2Line6},
    {11, 0.26f, 24, 16.0f, text::ending2Line7}, {12, 0.22f, 27, 18.0f, text::ending2Line8},
};
constexpr narration::Style kSecondStyle{"fonts/onryou.ttf", 0.65f};
constexpr narration::Line kSecondLines[] = {
    {5, 0.26f, 3, 2.5f, text::twoEndingsLeft},
    {6, 0.2f, 9, 5.5f, text::anotherChoice},
    {7, 0.08f, 12, 7.0f, text::anotherPath},
};

}  // namespace

engine::RefPtr<Ending2bLayer> Ending2bLayer::create() {
    return createWithSetUp(new Ending2bLayer());
}

engine::RefPtr<engine::Scene> Ending2bLayer::scene() {
    return wrapInScene(create());
}

bool Ending2bLayer::init() {
    for (const char* sound : {"se_ending1.mp3", "bgm_ending1.mp3"})
        engine::audio().preloadEffect(sound);
    ending::claimAllTouches(*this);
    ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 0, kBackgroundTag);
    // Requested 4 s before makeMessage1 shows it, and held in the member until then.
    endingPicture_ = ending::prefetchPicture(kEndingPicture);
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, 4.0f);
    scheduleOnce(
        "makeBackGround2", [this] { makeBackGround2(); }, 7.0f);
    scheduleOnce(
        "makeEndingBGM", [this] { makeEndingBGM(); }, 7.5f);
    return true;
}

void Ending2bLayer::makeMessage1() {
    // Only the sprite's texture changes; it keeps its tag and its z of 0, beneath the backdrop
    // that follows.
    ending::replacePicture(*this, kBackgroundTag, kEndingPicture);
    endingPicture_ = {};
    narration::addLines(*this, kFirstStyle, kFirstLines);
    scheduleOnce(
        "makeMessage2", [this] { makeMessage2(); }, 22.0f);
}

// Lays a second backdrop at z 1 over the picture at z 0. Its opacity of 160 lets the picture show
// through; at full opacity it would hide it.
void Ending2bLayer::makeBackGround2() {
    if (engine::Sprite* backdrop = ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 1, 2))
        backdrop->setOpacity(160);
}

void Ending2bLayer::makeEndingBGM() {
    engine::audio().playMusic("bgm_ending1.mp3", false);
}

void Ending2bLayer::makeMessage2() {
    // The first narration's tags 5 to 7 are taken again below.
    narration::removeLines(*this, 5, 12);
    narration::addLines(*this, kSecondStyle, kSecondLines);
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 10.0f);
}

void Ending2bLayer::returnLayer() {
    clearTouchListener();
    ending::goToFinishScene(event::makeGoodEndingMessage);
}

}  // namespace yomika
