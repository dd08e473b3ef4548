/*
 * Shows a still picture, plays one sound and moves to the finish scene, on two timers that init
 * starts together. Neither depends on the other or on the picture, so a missing picture does not
 * hold up the change of scene.
 */
#include "game/overlays/GameOverLayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Events.h"
#include "game/overlays/EndingOverlay.h"

namespace yomika {

engine::RefPtr<GameOverLayer> GameOverLayer::create() {
    return createWithSetUp(new GameOverLayer());
}

engine::RefPtr<engine::Scene> GameOverLayer::scene() {
    return wrapInScene(create());
}

bool GameOverLayer::init() {
    ending::addPicture(*this, "gameover1.png", 0.5f, 0.5f, 0, 0);
    scheduleOnce(
        "makeGameOverSE1", [this] { makeGameOverSE1(); }, kSoundSeconds);
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, kFinishSeconds);
    return true;
}

void GameOverLayer::makeGameOverSE1() {
    engine::audio().playEffect("se_gameover1.mp3");
}

void GameOverLayer::sceneChange() {
    ending::goToFinishScene(event::makeGameOverMessage);
}

}  // namespace yomika
