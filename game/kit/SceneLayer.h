#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace yomika {

// Wraps a freshly made layer in a new scene, as every screen's static `scene` does; null when
// the layer's set-up failed.
template <class LayerType>
engine::RefPtr<engine::Scene> wrapInScene(engine::RefPtr<LayerType> layer, int zOrder = 0,
                                          int tag = engine::Node::kNoTag) {
    if (!layer) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(std::move(layer), zOrder, tag);
    return scene;
}

// Runs a layer's set-up; a failed set-up destroys the object and gives null.
template <class LayerType>
engine::RefPtr<LayerType> createWithSetUp(LayerType* fresh) {
    engine::RefPtr<LayerType> layer(fresh);
    return layer->init() ? layer : nullptr;
}

}  // namespace yomika
