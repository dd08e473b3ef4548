/*
 * Turns a node by setting its rotation outright from a start angle read in startWithTarget, so an
 * update depends only on its t and not on the frames before it.
 */
#include "engine/actions/RotateActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->rotation();
}

void RotateTo::update(float t) {
    target_->setRotation(interpolate::linear(from_, to_, t));
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->rotation();
}

void RotateBy::update(float t) {
    // From 350 with by_ at 20, t = 0.5 gives 360 and t = 1 gives 370; the sum is not wrapped here.
    target_->setRotation(from_ + by_ * t);
}

}  // namespace engine
