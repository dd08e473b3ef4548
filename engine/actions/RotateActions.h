#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the node to an angle in degrees (clockwise). It turns straight from the start angle to
// the given one, not the shorter way round, so the node ends with exactly that rotation.
class RotateTo : public FiniteTimeAction {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), to_(degrees) {}

    float to_;
    float from_ = 0;
};

// Turns the node by an angle in degrees (clockwise) from where it was when the action started.
class RotateBy : public FiniteTimeAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), by_(degrees) {}

    float by_;
    float from_ = 0;
};

}  // namespace engine
