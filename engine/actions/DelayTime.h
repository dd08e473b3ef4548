#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Does nothing for its duration: a wait inside a sequence.
class DelayTime : public FiniteTimeAction {
public:
    static RefPtr<DelayTime> create(float duration);

    void update(float) override {}

private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

}  // namespace engine
