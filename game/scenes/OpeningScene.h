#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The opening picture a new player sees for four seconds before the room.
class OpeningScene : public engine::Layer {
public:
    static engine::RefPtr<OpeningScene> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "OpeningScene"; }

    bool init();
    void makeBackground();
    void sceneChange();

private:
    OpeningScene() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
