#pragma once

#include <string>
#include <string_view>

#include "engine/input/TouchListener.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// The level-up overlay. For its first 5 s it shows nothing and swallows every touch while the
// scene plays the level-up effect beneath; then the novel frame types "ヨミカが成長したようだ。"
// and a tap on the frame closes it, posting "tutorialReturning2".
class LvUpLayer : public engine::Layer {
public:
    static constexpr float kWaitSeconds = 5.0f;

    static engine::RefPtr<LvUpLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "LvUpLayer"; }

    bool init();
    // Shows the frame, the arrow and the line (once, kWaitSeconds after the layer is made).
    void makeLvUp();
    void makeLvUpMessage();
    void textAnimationMessage(std::string_view text);
    // Stops taking touches, posts "tutorialReturning2" and hides.
    void returnLayer();

    // Set once the frame is shown; taps close the layer only from then on.
    [[nodiscard]] bool isReady() const { return ready_; }

private:
    LvUpLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void touchEnded(const engine::Touch& touch);

    bool ready_ = false;
};

}  // namespace yomika
