#pragma once

#include <utility>

#include "engine/actions/Action.h"

namespace engine {

// Runs an action a number of times in a row. Each round restarts the action, so a "to" action
// starts its second round from wherever the first one ended; time left over from one round
// carries into the next.
class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned roundsDone_ = 0;
    bool roundRunning_ = false;
    bool stopped_ = false;
};

// Runs an action again and again until it is stopped; it is never done. An action of no
// duration runs once a frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Only a repeat of nothing is ever done.
    [[nodiscard]] bool isDone() const override { return !action_; }
    void stop() override;

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : action_(std::move(action)) {}
    // Ends the current round; false when that stopped the repeat.
    bool endRound();

    RefPtr<FiniteTimeAction> action_;
    float roundTime_ = 0;
    bool roundRunning_ = false;
    bool stopped_ = false;
};

}  // namespace engine
