/*
 * Builds a scene node that takes its size from the director's window once, at construction, if a
 * director is current.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return RefPtr<Scene>(new Scene());
}

Scene::Scene() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* director = Director::current()) setContentSize(director->windowSize());
}

}  // namespace engine
