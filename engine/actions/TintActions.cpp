/*
 * Sets the node's colour from a start colour read in startWithTarget. TintTo blends towards a
 * fixed end colour, while TintBy adds the share t of its signed amounts to each starting channel.
 */
#include "engine/actions/TintActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->color();
}

void TintTo::update(float t) {
    target_->setColor(interpolate::linear(from_, to_, t));
}

RefPtr<TintBy> TintBy::create(float duration, std::int16_t red, std::int16_t green,
                              std::int16_t blue) {
    return RefPtr<TintBy>(new TintBy(duration, red, green, blue));
}

void TintBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->color();
}

void TintBy::update(float t) {
    auto shift = [t](std::uint8_t from, std::int16_t by) {
        // Summed as float because the result can pass the range of a byte: 200 shifted by 100 is
        // 250 at t = 0.5 but 300 at t = 1.
        return interpolate::channel(static_cast<float>(from) + static_cast<float>(by) * t);
    };
    target_->setColor({shift(from_.r, red_), shift(from_.g, green_), shift(from_.b, blue_)});
}

}  // namespace engine
