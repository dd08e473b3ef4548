#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The restart screen: the logo while every saved value goes back to a new game, which then
// skips the opening story.
class Splash2Scene : public engine::Layer {
public:
    static engine::RefPtr<Splash2Scene> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Splash2Scene"; }

    bool init();
    void makeBackground();
    void sceneChange();

private:
    Splash2Scene() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
