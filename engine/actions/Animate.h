#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// One picture of a frame animation.
struct AnimationFrame {
    SpriteFrame frame;
    // For textures made at window resolution (text): the size to show. Without it the size
    // follows from the rectangle, as for any picture.
    std::optional<Size> contentSize;
};

// Shows a list of frames on a sprite, each for the same time, and ends on the last one (or,
// if asked, puts back the frame the sprite had when the animation started). Frame i of n is
// shown from i/n of the duration on. On a node that is not a sprite it only takes its time.
class Animate : public FiniteTimeAction {
public:
    static RefPtr<Animate> create(std::vector<SpriteFrame> frames, float delayPerFrame,
                                  bool restoreOriginalFrame = false);
    static RefPtr<Animate> create(std::vector<AnimationFrame> frames, float delayPerFrame,
                                  bool restoreOriginalFrame = false);

    [[nodiscard]] std::size_t frameCount() const { return frames_.size(); }
    [[nodiscard]] float delayPerFrame() const { return delay_; }
    // The content size the last frame sets, where it sets one (frames of text do).
    [[nodiscard]] std::optional<Size> finalContentSize() const {
        return frames_.empty() ? std::nullopt : frames_.back().contentSize;
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Animate(std::vector<AnimationFrame> frames, float delayPerFrame, bool restoreOriginalFrame);
    void show(const AnimationFrame& frame);

    std::vector<AnimationFrame> frames_;
    float delay_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    std::optional<std::size_t> shown_;  // index of the frame on the sprite
    AnimationFrame original_;
};

}  // namespace engine
