/*
 * Maps progress onto a frame index and touches the sprite when that index changes. Starting
 * resolves the target to a sprite and, if asked, saves its picture; stopping puts that picture
 * back and drops the sprite pointer, so later updates do nothing until the next start.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

RefPtr<Animate> Animate::create(std::vector<SpriteFrame> frames, float delayPerFrame,
                                bool restoreOriginalFrame) {
    std::vector<AnimationFrame> plain;
    plain.reserve(frames.size());
    for (SpriteFrame& f : frames)
        plain.push_back({std::move(f), std::nullopt});
    return create(std::move(plain), delayPerFrame, restoreOriginalFrame);
}

RefPtr<Animate> Animate::create(std::vector<AnimationFrame> frames, float delayPerFrame,
                                bool restoreOriginalFrame) {
    return RefPtr<Animate>(
        new Animate(std::move(frames), std::max(0.0f, delayPerFrame), restoreOriginalFrame));
}

// The base is initialised before frames_, so the size is read before the vector is moved from.
Animate::Animate(std::vector<AnimationFrame> frames, float delayPerFrame, bool restoreOriginalFrame)
    : FiniteTimeAction(delayPerFrame * static_cast<float>(frames.size())),
      frames_(std::move(frames)),
      delay_(delayPerFrame),
      restore_(restoreOriginalFrame) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // Forgetting the last index makes the first update of a repeated run set its frame again.
    shown_.reset();
    if (sprite_ && restore_) {
        original_ = {{RefPtr<Texture>(sprite_->texture()), sprite_->textureRect()},
                     sprite_->contentSize()};
    }
}

void Animate::update(float t) {
    if (!sprite_ || frames_.empty()) return;
    const float count = static_cast<float>(frames_.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 would give 4 and is held at 3.
    const std::size_t index =
        std::min(frames_.size() - 1, static_cast<std::size_t>(std::floor(t * count)));
    if (shown_ == index) return;
    shown_ = index;
    show(frames_[index]);
}

void Animate::stop() {
    if (sprite_ && restore_) show(original_);
    sprite_ = nullptr;
    FiniteTimeAction::stop();
}

void Animate::show(const AnimationFrame& frame) {
    sprite_->setFrame(frame.frame);
    // Comes after setFrame so that the explicit size is the one that stays.
    if (frame.contentSize) sprite_->setTextureRect(frame.frame.rect, *frame.contentSize);
}

}  // namespace engine
