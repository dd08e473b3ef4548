/*
 * Drives its members from one clock: the spawn's t becomes seconds, and each member gets those
 * seconds as a fraction of its own length. The running_ flags keep a member that has ended from
 * being updated or stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <utility>

namespace engine {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    float longest = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions)
        longest = std::max(longest, a->duration());
    return RefPtr<Spawn>(new Spawn(std::move(actions), longest));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)), running_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    stopped_ = false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const float now = t * duration();
    for (std::size_t i = 0; i < actions_.size() && !stopped_; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction& member = *actions_[i];
        const float length = member.duration();
        // With lengths of 1 s and 4 s, t = 0.5 makes now 2: the first is capped at 1 and ends, the
        // second gets 0.5. Testing length avoids a division by zero, and t = 1 ends the members
        // still running whatever rounding did to now.
        const float local = t >= 1.0f || length <= 0 ? 1.0f : std::min(1.0f, now / length);
        member.update(local);
        // If the update stopped the spawn, stop() has already stopped this member along with the
        // others.
        if (stopped_ || local < 1.0f) continue;
        running_[i] = false;
        member.stop();
    }
}

void Spawn::stop() {
    if (!stopped_) {
        stopped_ = true;
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (!running_[i]) continue;
            running_[i] = false;
            actions_[i]->stop();
        }
    }
    FiniteTimeAction::stop();
}

}  // namespace engine
