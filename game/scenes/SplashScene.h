#pragma once

#include "game/scenes/SceneLayer.h"

namespace yomika {

// The logo. Decides once per launch whether the player is new or returning.
class SplashScene : public engine::Layer {
public:
    static engine::RefPtr<SplashScene> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "SplashScene"; }

    bool init();
    void makeBackground();
    void sceneChange();
    void sceneChange2();

private:
    SplashScene() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
