/*
 * Both moves record the position on each start and compute every later position from it, so
 * rounding errors do not add up over frames.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/Interpolate.h"
#include "engine/nodes/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return RefPtr<MoveTo>(new MoveTo(duration, to));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t) {
    target_->setPosition(interpolate::linear(from_, to_, t));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) {
    return RefPtr<MoveBy>(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->position();
}

// From (10, 0) with offset (20, 0), t = 0.5 gives (20, 0).
void MoveBy::update(float t) {
    target_->setPosition(from_ + offset_ * t);
}

}  // namespace engine
