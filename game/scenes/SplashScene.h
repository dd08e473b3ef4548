#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The logo. Decides once per launch whether the player is new or returning.
class SplashScene : public engine::Layer {
public:
    static engine::RefPtr<SplashScene> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "SplashScene"; }

    bool init();
    void makeBackground();
    // The logo is the largest picture of the launch and the scene stays under the next one
    // for the whole session: it goes once the fade has left it, and comes back if the scene
    // is ever shown again.
    void onFadedOut() override;
    void onEnter() override;
    void sceneChange();
    void sceneChange2();

private:
    SplashScene() = default;

    engine::WeakRef<engine::Node> logo_;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
