/*
 * Drives a percentage on targets that implement ProgressTarget. ProgressFromTo reuses the base's
 * blend and replaces just its starting value.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressTarget.h"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percent) {
    return RefPtr<ProgressTo>(new ProgressTo(duration, percent));
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Null for other nodes, which makes update() do nothing.
    bar_ = dynamic_cast<ProgressTarget*>(target);
    if (bar_) from_ = bar_->percentage();
}

void ProgressTo::update(float t) {
    if (bar_) bar_->setPercentage(interpolate::linear(from_, to_, t));
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return RefPtr<ProgressFromTo>(new ProgressFromTo(duration, fromPercent, toPercent));
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which fills from_ with the bar's current percentage. The bar
    // itself changes at the next update.
    from_ = start_;
}

}  // namespace engine
