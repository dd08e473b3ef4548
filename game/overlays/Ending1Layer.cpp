/*
 * Runs the normal ending as a chain of timers. Counted from init, the first sound comes at 2 s,
 * the music at 5 s, the narration at 6 s, the closing message at 16 s and the change to the finish
 * scene at 25 s. The later steps are scheduled by the step before them, so lengthening one moves
 * those after it. Touches stay claimed until returnLayer.
 */
#include "game/overlays/Ending1Layer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/overlays/EndingOverlay.h"
#include "game/overlays/Narration.h"

namespace yomika {
namespace {

constexpr int kBackgroundTag = 2;
constexpr const char* kNextBackground = "background0.png";
constexpr int kMessageTag = 11;
constexpr narration::Style kStyle{"fonts/onryou.ttf", 0.65f};
// makeMessage2 removes tags 5 to 8, exactly those used here; a line with a tag outside that range
// would stay on screen beside the closing message.
constexpr narration::Line kLines[] = {
    {5, 0.14f, 0, 0.0f, text::ending1Line1},
    {6, 0.3f, 3, 2.5f, text::twoEndingsLeft},
    {7, 0.2f, 9, 5.5f, text::anotherChoice},
    {8, 0.08f, 12, 7.0f, text::anotherPath},
};

}  // namespace

engine::RefPtr<Ending1Layer> Ending1Layer::create() {
    return createWithSetUp(new Ending1Layer());
}

engine::RefPtr<engine::Scene> Ending1Layer::scene() {
    return wrapInScene(create());
}

bool Ending1Layer::init() {
    for (const char* sound : {"se_ending1.mp3", "se_snsvoice1.mp3", "bgm_ending1.mp3"})
        engine::audio().preloadEffect(sound);
    ending::claimAllTouches(*this);
    ending::addPicture(*this, "gameover1.png", 0.5f, 0.5f, 1, kBackgroundTag);
    scheduleOnce(
        "makeEndingSE", [this] { makeEndingSE(); }, 2.0f);
    scheduleOnce(
        "makeEndingBGM", [this] { makeEndingBGM(); }, 5.0f);
    scheduleOnce(
        "makeMessage1", [this] { makeMessage1(); }, 6.0f);
    return true;
}

void Ending1Layer::makeMessage1() {
    narration::addLines(*this, kStyle, kLines);
    // Requested 10 s before makeMessage2 needs it, so decoding need not begin at the swap.
    nextBackground_ = ending::prefetchPicture(kNextBackground);
    scheduleOnce(
        "makeMessage2", [this] { makeMessage2(); }, 10.0f);
}

void Ending1Layer::makeMessage2() {
    ending::replacePicture(*this, kBackgroundTag, kNextBackground);
    // Let go only after replacePicture has loaded the picture.
    nextBackground_ = {};
    narration::removeLines(*this, 5, 8);
    if (engine::Sprite* message =
            ending::addPicture(*this, "ending1message.png", 0.5f, 0.5f, 4, kMessageTag)) {
        // 7 s of standing and 2 s of fading fill the 9 s until returnLayer; change them together.
        message->runAction(engine::Sequence::create(
            {engine::DelayTime::create(7.0f), engine::FadeOut::create(2.0f)}));
    }
    scheduleOnce(
        "makeEndingSE2", [this] { makeEndingSE2(); }, 0.0f);
    scheduleOnce(
        "returnLayer", [this] { returnLayer(); }, 9.0f);
}

void Ending1Layer::makeEndingSE() {
    engine::audio().playEffect("se_ending1.mp3");
}

void Ending1Layer::makeEndingSE2() {
    engine::audio().playEffect("se_snsvoice1.mp3");
}

void Ending1Layer::makeEndingBGM() {
    engine::audio().playMusic("bgm_ending1.mp3", false);
}

void Ending1Layer::returnLayer() {
    clearTouchListener();
    ending::goToFinishScene(event::makeNormalEndingMessage);
}

}  // namespace yomika
