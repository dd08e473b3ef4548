/*
 * Turns elapsed seconds into a progress fraction that step() hands to the subclass's update().
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // A 2 s action at 0.5 s gives 0.25; a zero duration gives 1 on the first step.
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    done_ = t >= 1.0f;
    update(t);
}

bool FiniteTimeAction::isDone() const {
    return done_;
}

}  // namespace engine
