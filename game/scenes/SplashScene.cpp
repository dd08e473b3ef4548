/*
 * Shows the logo for a second while the saved game is prepared, then pushes the next scene. The
 * saved member flag picks the path: a returning player goes to the room, a new one to the opening
 * picture.
 */
#include "game/scenes/SplashScene.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/model/InitUserService.h"
#include "game/model/SavedKeys.h"
#include "game/scenes/OpeningScene.h"

namespace yomika {

engine::RefPtr<SplashScene> SplashScene::create() {
    return createWithSetUp(new SplashScene());
}

engine::RefPtr<engine::Scene> SplashScene::scene() {
    return wrapInScene(create());
}

bool SplashScene::init() {
    makeBackground();
    // Opening::startIfPending sets this flag on the room's first frame, so a new player who quits
    // before that is set up as new again at the next launch.
    if (saved::get(saved::member)) {
        InitUserService::create()->UserInit();
        scheduleOnce(
            "sceneChange", [this] { sceneChange(); }, 1.0f);
    } else {
        InitUserService::create()->UserFirstInit();
        scheduleOnce(
            "sceneChange2", [this] { sceneChange2(); }, 1.0f);
    }
    return true;
}

void SplashScene::makeBackground() {
    if (auto logo = engine::Sprite::create("logo.png")) {
        logo->setPosition(yomika::windowPoint(0.5f, 0.5f));
        logo_ = logo.get();
        addChild(logo, 0);
    }
}

void SplashScene::onFadedOut() {
    Layer::onFadedOut();
    removeChild(logo_.get());
}

void SplashScene::onEnter() {
    Layer::onEnter();
    // On the first entry the logo from init is still there, and this test keeps a second one from
    // being added.
    if (!logo_.get()) makeBackground();
}

void SplashScene::sceneChange() {
    engine::Director::current()->pushScene(MainGameScene::scene(), 1.0f);
}

void SplashScene::sceneChange2() {
    engine::Director::current()->pushScene(OpeningScene::scene(), 1.0f);
}

}  // namespace yomika
