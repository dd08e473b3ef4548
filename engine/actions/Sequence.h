#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions one after another. Each member starts (and reads its start values) when the
// one before it ends; time left over from one member carries into the next, so the sequence
// lasts exactly the sum of its members' durations. Members of no duration run in their place,
// in order, even when a single frame passes several of them. If a member stops the sequence
// (a call-back that stops its node's actions or removes the node), nothing after it runs.
class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);

    [[nodiscard]] std::size_t size() const { return actions_.size(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;   // start time of each member
    std::size_t next_ = 0;        // the first member that has not ended
    bool memberRunning_ = false;  // actions_[next_] has started
    bool stopped_ = false;
};

}  // namespace engine
