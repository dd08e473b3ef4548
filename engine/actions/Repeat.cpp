/*
 * Both classes drive an inner action themselves, giving each finished round a start, an update at
 * 1 and a stop. Repeat derives rounds from its own progress, while RepeatForever counts seconds.
 * roundRunning_ marks an inner action that still needs its stop(), and stopped_ ends the work when
 * a callback stops the repeat from within.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// --- Repeat --------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    // With zero rounds action_ is never used, so it may be null.
    if (!action) times = 0;
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(action ? action->duration() * static_cast<float>(times) : 0),
      action_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    roundsDone_ = 0;
    stopped_ = false;
    roundRunning_ = times_ > 0;
    if (roundRunning_) action_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    const bool finishing = t >= 1.0f;
    // With 3 rounds, t = 0.5 gives 1.5: one round is completed and the second is updated to 0.5.
    const float rounds = t * static_cast<float>(times_);
    // Clamped in double, where every round count is exact, before the conversion.
    const unsigned whole =
        finishing ? times_
                  : static_cast<unsigned>(std::min(std::floor(static_cast<double>(rounds)),
                                                   static_cast<double>(times_)));
    // Every check of stopped_ follows a call that may run game code.
    while (!stopped_ && roundsDone_ < whole) {
        if (!roundRunning_) {
            roundRunning_ = true;
            action_->startWithTarget(target_);
        }
        // A long frame can cross several rounds; each still reaches its end state.
        action_->update(1.0f);
        if (stopped_) return;
        // Cleared before action_->stop(), so a nested stop() does not stop the inner action twice.
        roundRunning_ = false;
        ++roundsDone_;
        action_->stop();
    }
    // After the last round there is no partial update, which would start the action once more.
    if (stopped_ || roundsDone_ >= times_) return;
    if (!roundRunning_) {
        roundRunning_ = true;
        action_->startWithTarget(target_);
    }
    action_->update(rounds - static_cast<float>(whole));
}

void Repeat::stop() {
    if (!stopped_) {
        stopped_ = true;
        if (roundRunning_) {
            roundRunning_ = false;
            action_->stop();
        }
    }
    FiniteTimeAction::stop();
}

// --- RepeatForever -------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    roundTime_ = 0;
    stopped_ = false;
    roundRunning_ = static_cast<bool>(action_);
    if (roundRunning_) action_->startWithTarget(target);
}

// Returns false once a callback has stopped the repeat; the caller must then leave the inner
// action alone.
bool RepeatForever::endRound() {
    action_->update(1.0f);
    if (stopped_) return false;
    roundRunning_ = false;
    action_->stop();
    if (stopped_) return false;
    roundRunning_ = true;
    action_->startWithTarget(target_);
    return true;
}

void RepeatForever::step(float dt) {
    if (stopped_ || !action_) return;
    const float length = action_->duration();
    // A zero-length action gets one round per step, since the loop below would never end for it.
    if (length <= 0) {
        endRound();
        return;
    }
    roundTime_ += dt;
    while (roundTime_ >= length) {
        // The remainder carries over: with a 0.5 s round, 1.2 s ends two rounds and leaves 0.2 s,
        // so progress is 0.4.
        roundTime_ -= length;
        if (!endRound()) return;
    }
    action_->update(roundTime_ / length);
}

void RepeatForever::stop() {
    if (!stopped_) {
        stopped_ = true;
        if (roundRunning_) {
            roundRunning_ = false;
            action_->stop();
        }
    }
    Action::stop();
}

}  // namespace engine
