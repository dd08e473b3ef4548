#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTarget;

// Moves a progress bar's percentage from its value at the start to the given one. On a node
// that is not a progress bar it does nothing but take its time.
class ProgressTo : public FiniteTimeAction {
public:
    static RefPtr<ProgressTo> create(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTo(float duration, float percent) : FiniteTimeAction(duration), to_(percent) {}

    float to_;
    float from_ = 0;
    ProgressTarget* bar_ = nullptr;
};

// Moves a progress bar's percentage from one given value to another.
class ProgressFromTo : public ProgressTo {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);

    void startWithTarget(Node* target) override;

private:
    ProgressFromTo(float duration, float fromPercent, float toPercent)
        : ProgressTo(duration, toPercent), start_(fromPercent) {}

    float start_;
};

}  // namespace engine
