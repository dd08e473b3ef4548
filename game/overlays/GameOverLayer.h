#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// Game over over the room: a still picture, its sound after 2 s, and after 8 s the finish
// scene with the game-over picture. It takes no touches.
class GameOverLayer : public engine::Layer {
public:
    static constexpr float kSoundSeconds = 2.0f;
    static constexpr float kFinishSeconds = 8.0f;

    static engine::RefPtr<GameOverLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "GameOverLayer"; }

    bool init();
    void makeGameOverSE1();
    void sceneChange();

private:
    GameOverLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
