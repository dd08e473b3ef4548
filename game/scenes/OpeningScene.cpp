#include "game/scenes/OpeningScene.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"

namespace yomika {

engine::RefPtr<OpeningScene> OpeningScene::create() {
    return createWithSetUp(new OpeningScene());
}

engine::RefPtr<engine::Scene> OpeningScene::scene() {
    return wrapInScene(create());
}

bool OpeningScene::init() {
    makeBackground();
    scheduleOnce(
        "sceneChange", [this] { sceneChange(); }, 4.0f);
    return true;
}

void OpeningScene::makeBackground() {
    if (auto picture = engine::Sprite::create("doll1_100.png")) {
        picture->setPosition(yomika::windowPoint(0.5f, 0.5f));
        addChild(picture, 0, 0);
    }
}

void OpeningScene::sceneChange() {
    // The main scene starts the opening story itself on its first frame, since it is built
    // while `member` is still false.
    engine::Director::current()->replaceScene(MainGameScene::scene(), 1.0f);
}

}  // namespace yomika
