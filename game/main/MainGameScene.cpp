#include "game/main/MainGameScene.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"

namespace yomika {

engine::RefPtr<MainGameScene> MainGameScene::create() {
    return createWithSetUp(new MainGameScene());
}

engine::RefPtr<engine::Scene> MainGameScene::scene() {
    return wrapInScene(create(), slot::mainLayer.z, slot::mainLayer.tag);
}

MainGameScene::~MainGameScene() {
    // Before the members go: no handler may run on a half-destroyed scene.
    if (engine::EventCenter* events = engine::services().events) events->unsubscribeAll(this);
}

bool MainGameScene::init() { return true; }

void MainGameScene::addAt(engine::RefPtr<engine::Node> node, SceneSlot where) {
    if (node) addChild(std::move(node), where.z, where.tag);
}

}  // namespace yomika
