#pragma once

#include "game/kit/SceneLayer.h"

namespace yomika {

// The first overlay of the normal ending: the day-8 calendar card fades in, holds and fades out
// while the music rests; then the room and its music are back, and the ending waits for the
// player to touch the doll. It cannot be skipped.
class Ending1aLayer : public engine::Layer {
public:
    static constexpr float kReturnSeconds = 4.2f;

    static engine::RefPtr<Ending1aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending1aLayer"; }

    bool init();
    void returnLayer();

private:
    Ending1aLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
