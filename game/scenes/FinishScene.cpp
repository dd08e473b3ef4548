/*
 * Shows a closing picture over a background and, four seconds later, replaces the scene. The event
 * handlers set up in init pick the picture and the way out: the three endings go through
 * sceneChange, which stores the doll's return before the logo scene, while game over goes through
 * sceneChange2, which stores nothing itself.
 */
#include "game/scenes/FinishScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/Events.h"
#include "game/kit/NextScenes.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/EndingOverlay.h"
#include "game/scenes/Splash2Scene.h"
#include "game/scenes/SplashScene.h"

namespace yomika {
namespace {

constexpr int kClosingPictureTag = 2;

}  // namespace

engine::RefPtr<FinishScene> FinishScene::create() {
    return createWithSetUp(new FinishScene());
}

engine::RefPtr<engine::Scene> FinishScene::scene() {
    return wrapInScene(create());
}

engine::RefPtr<engine::Scene> makeFinishScene() {
    return FinishScene::scene();
}

FinishScene::~FinishScene() {
    // The handlers capture `this`, so they must not outlive the scene. The centre is fetched with
    // a null check, as it can be absent at this point.
    if (engine::EventCenter* events = engine::services().events) events->unsubscribeAll(this);
}

bool FinishScene::init() {
    engine::audio().preloadEffect("se_snsvoice1.mp3");
    engine::EventCenter& events = engine::events();
    events.subscribe(this, event::makeNormalEndingMessage, [this] { makeNormalEndingMessage(); });
    events.subscribe(this, event::makeGoodEndingMessage, [this] { makeGoodEndingMessage(); });
    events.subscribe(this, event::makeTrueEndingMessage, [this] { makeTrueEndingMessage(); });
    events.subscribe(this, event::makeGameOverMessage, [this] { makeGameOverMessage(); });
    ending::addPicture(*this, "background0.png", 0.5f, 0.5f, 0, 0);
    return true;
}

void FinishScene::showClosingPicture(std::string_view file) {
    ending::addPicture(*this, file, 0.5f, 0.5f, 1, kClosingPictureTag);
}

void FinishScene::makeNormalEndingMessage() {
    showClosingPicture("endingmessage1.png");
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, kClosingSeconds);
}

void FinishScene::makeGoodEndingMessage() {
    showClosingPicture("endingmessage2.png");
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, kClosingSeconds);
}

void FinishScene::makeTrueEndingMessage() {
    showClosingPicture("endingmessage3.png");
    // The other two endings leave the music alone; after game over, Splash2Scene::init stops it.
    engine::audio().stopMusic();
    // Stored with the doll's return below, so that a game killed on the way keeps either
    // the whole ending or none of it.
    trueEndingSeen_ = true;
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, kClosingSeconds);
}

void FinishScene::makeGameOverMessage() {
    showClosingPicture("gameovermessage.png");
    scheduleOnce(
        "sceneChange2", [this] { sceneChange2(); }, kClosingSeconds);
}

void FinishScene::sceneChange() {
    // One batch, written before the splash is made: that scene's launch() works from saved values.
    engine::settings().writeTogether([this] {
        saved::set(saved::dollState, 0);
        // The gauge counts down from this moment, so setting it to now makes it full.
        saved::set(saved::lastDollGaugeMaxTime, engine::clock().now());
        // Only ever set here, not cleared: a normal ending after an earlier true one leaves the
        // stored flag true.
        if (trueEndingSeen_) saved::set(saved::ending3clearFlag, true);
    });
    if (engine::Director* director = engine::Director::current())
        director->replaceScene(SplashScene::scene());
}

// The reset belongs to Splash2Scene::init, which also sets saved::member to true so that no
// opening follows.
void FinishScene::sceneChange2() {
    if (engine::Director* director = engine::Director::current())
        director->replaceScene(Splash2Scene::scene());
}

}  // namespace yomika
