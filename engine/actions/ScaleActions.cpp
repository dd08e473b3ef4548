/*
 * Sets both scales of a node from start values read in startWithTarget, which has to run before
 * update. ScaleBy only works out its end values at the start and leaves the frames to
 * ScaleTo::update.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(interpolate::linear(fromX_, toX_, t));
    target_->setScaleY(interpolate::linear(fromY_, toY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Until now toX_ and toY_ held the bare factors. From a scale of 2 and a factor of 1.5 the end
    // is 3; factorX_ and factorY_ stay untouched, so a restart multiplies afresh.
    toX_ = fromX_ * factorX_;
    toY_ = fromY_ * factorY_;
}

}  // namespace engine
