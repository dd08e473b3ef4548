#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The long narration of the true ending: the doll lives on in every copy of the game. Two
// narrations and two message pictures; then it posts "endingEvent3d" and hides. It cannot be
// skipped.
class Ending3dLayer : public engine::Layer {
public:
    static engine::RefPtr<Ending3dLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending3dLayer"; }

    bool init();
    void makeMessage1();
    void makeMessage2();
    void makeMessage3();
    void makeMessage4();
    void returnLayer();

private:
    Ending3dLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
