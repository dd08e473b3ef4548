/*
 * Sets opacity from progress alone for FadeIn and FadeOut, or from a recorded starting value for
 * FadeTo.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}

void FadeIn::update(float t) {
    // At t = 0.5 this is 127.5, which rounds to 128.
    target_->setOpacity(interpolate::channel(255.0f * t));
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}

void FadeOut::update(float t) {
    target_->setOpacity(interpolate::channel(255.0f * (1.0f - t)));
}

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read on each start, so a repeated fade begins at the opacity it finds then.
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(interpolate::linear(from_, to_, t));
}

}  // namespace engine
