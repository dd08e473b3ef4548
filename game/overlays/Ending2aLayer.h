#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The card of the good ending over a black backdrop; when it has faded it hides itself and
// posts "endingEvent2bLayerOn". It cannot be skipped.
class Ending2aLayer : public engine::Layer {
public:
    static engine::RefPtr<Ending2aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending2aLayer"; }

    bool init();
    void makeMessage1();
    void makeEndingSE();
    void returnLayer();

private:
    Ending2aLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
