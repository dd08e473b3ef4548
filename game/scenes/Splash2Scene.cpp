#include "game/scenes/Splash2Scene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "game/WindowGeometry.h"
#include "game/kit/NextScenes.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {

engine::RefPtr<Splash2Scene> Splash2Scene::create() {
    return createWithSetUp(new Splash2Scene());
}

engine::RefPtr<engine::Scene> Splash2Scene::scene() {
    return wrapInScene(create());
}

engine::RefPtr<engine::Scene> makeRestartScene() {
    return Splash2Scene::scene();
}

bool Splash2Scene::init() {
    engine::audio().stopMusic();
    makeBackground();
    InitUserService::create()->UserFirstInit();
    saved::set(saved::member, true);
    // The gauge starts full instead of two hours down, and the stored gauge says so: the
    // room built next shows it as it is stored.
    saved::set(saved::lastDollGaugeMaxTime, engine::clock().now());
    saved::set(saved::dollGauge, StatusCalcService::create()->dollGaugeCalc());
    // No opening follows, so no tutorial: while the flag stood, the doll would never want
    // anything again.
    saved::set(saved::tutorialFlag, false);
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, 4.0f);
    return true;
}

void Splash2Scene::makeBackground() {
    if (auto logo = engine::Sprite::create("logo.png")) {
        logo->setPosition(yomika::windowPoint(0.5f, 0.5f));
        addChild(logo, 0, 0);
    }
}

void Splash2Scene::sceneChange() {
    engine::Director::current()->replaceScene(MainGameScene::scene(), 1.0f);
}

}  // namespace yomika
