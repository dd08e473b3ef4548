/*
 * Plays members back to back by turning the fraction t into seconds and moving next_ past as many
 * members as that time covers. The position is kept between frames in next_, memberRunning_ and
 * stopped_, which startWithTarget resets so that the sequence can run again.
 */
#include "engine/actions/Sequence.h"

#include <utility>

namespace engine {
namespace {

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    // Nulls have to go first: create and the constructor both call duration() on what is left.
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

}  // namespace

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    actions = withoutNulls(std::move(actions));
    float total = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions)
        total += a->duration();
    return RefPtr<Sequence>(new Sequence(std::move(actions), total));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {
    float start = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions_) {
        starts_.push_back(start);
        start += a->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    next_ = 0;
    memberRunning_ = false;
    stopped_ = false;
}

void Sequence::update(float t) {
    // At t = 1 no times are compared, so rounding in the summed floats cannot leave the last
    // member unfinished.
    const bool finishing = t >= 1.0f;
    const float now = t * duration();
    // Every check of stopped_ follows a call that may run game code.
    while (!stopped_ && next_ < actions_.size()) {
        FiniteTimeAction& member = *actions_[next_];
        const float start = starts_[next_];
        if (!finishing && now < start) return;
        if (!memberRunning_) {
            memberRunning_ = true;
            member.startWithTarget(target_);
        }
        const float end = start + member.duration();
        // With members of 1 s and 3 s, t = 0.5 makes now 2: the first gets update(1), the second
        // starts and gets (2 - 1) / 3. A member of no duration never reaches the division, as its
        // end equals its start.
        if (!finishing && now < end) {
            member.update((now - start) / member.duration());
            return;
        }
        member.update(1.0f);
        if (stopped_) return;
        // Moved on before member.stop(), so that a stop() of the sequence from inside that call
        // does not stop the same member twice.
        memberRunning_ = false;
        ++next_;
        member.stop();
    }
}

void Sequence::stop() {
    if (!stopped_) {
        stopped_ = true;
        if (memberRunning_) {
            memberRunning_ = false;
            actions_[next_]->stop();
        }
    }
    FiniteTimeAction::stop();
}

}  // namespace engine
