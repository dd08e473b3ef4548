#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The true ending's congratulation: two black lines over the room; then it posts
// "endingEvent3b" and hides. It cannot be skipped.
class Ending3aLayer : public engine::Layer {
public:
    static engine::RefPtr<Ending3aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending3aLayer"; }

    bool init();
    void makeMessage1();
    void returnLayer();

private:
    Ending3aLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
