#pragma once

#include <string>

#include "game/kit/SceneLayer.h"

namespace yomika {

// The premise of the game, told on the first start: a backdrop covers the room, and after a
// pause five lines of narration type themselves out. It cannot be skipped: 20 s after it was
// made the layer hides and posts "tutorialEvent0", which starts the tutorial.
class OpeningLayer : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 2;
    static constexpr int kFirstLineTag = 5;
    static constexpr float kNarrationStart = 5.0f;
    static constexpr float kNarrationLength = 15.0f;

    static engine::RefPtr<OpeningLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "OpeningLayer"; }

    bool init();
    // Places the five lines, each with its wait, and the end of the narration.
    void makeMessage1();
    // Gives the touches back, hides, and hands over to the tutorial.
    void returnLayer();

private:
    OpeningLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
