#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions together, all starting at once; it lasts as long as the longest of them.
// Each member ends (and is stopped) as soon as its own duration has passed.
class Spawn : public FiniteTimeAction {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);

    [[nodiscard]] std::size_t size() const { return actions_.size(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;  // started and not yet ended
    bool stopped_ = false;
};

}  // namespace engine
