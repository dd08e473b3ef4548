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
    // Chooses the returning or the new player's path. Put off, with a notice, while the saved
    // game is there but could not be read: a new game would be written over it.
    void launch();
    // The logo is the largest picture of the launch and the scene stays under the next one
    // for the whole session: it goes once the fade has left it, and comes back if the scene
    // is ever shown again.
    void onFadedOut() override;
    void onEnter() override;
    void sceneChange();
    void sceneChange2();

private:
    SplashScene() = default;

    void waitForSavedGame();

    engine::WeakRef<engine::Node> logo_;
    engine::WeakRef<engine::Node> unreadNotice_;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
