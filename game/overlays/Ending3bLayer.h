#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The white flash of the true ending; when it has faded it posts "endingEvent3c" and hides.
// It cannot be skipped.
class Ending3bLayer : public engine::Layer {
public:
    static engine::RefPtr<Ending3bLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending3bLayer"; }

    bool init();
    void returnLayer();

private:
    Ending3bLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
