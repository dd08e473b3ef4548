/*
 * Keeps one node's timers in a vector, at most one per key, and fires them from step(). Scheduling
 * looks the key up first, so a pending timer is kept or retimed, not doubled. step() works from a
 * snapshot of ids, which are handed out in rising order, and finds each timer again because
 * callbacks can change the vector.
 */
#include "engine/scheduler/TimerList.h"

#include <algorithm>

namespace engine {

// The pointer holds only until timers_ is next added to or erased from.
TimerList::Timer* TimerList::find(std::string_view key) {
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
    return it == timers_.end() ? nullptr : &*it;
}

void TimerList::scheduleOnce(std::string key, std::function<void()> callback, float delay,
                             std::uint64_t frame) {
    if (find(key)) return;  // the pending one keeps its time
    timers_.push_back({nextId_++,
                       std::move(key),
                       false,
                       std::max(0.0, double(delay)),
                       0.0,
                       frame,
                       std::move(callback),
                       {}});
}

void TimerList::schedule(std::string key, std::function<void(float)> callback, float interval,
                         std::uint64_t frame) {
    if (Timer* existing = find(key)) {
        // Only the interval changes: the elapsed time and the earlier callback stay.
        existing->interval = std::max(0.0, double(interval));
        return;
    }
    timers_.push_back({nextId_++,
                       std::move(key),
                       true,
                       std::max(0.0, double(interval)),
                       0.0,
                       frame,
                       {},
                       std::move(callback)});
}

void TimerList::unschedule(std::string_view key) {
    std::erase_if(timers_, [&](const Timer& t) { return t.key == key; });
}

bool TimerList::contains(std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.key == key; });
}

void TimerList::clear() {
    timers_.clear();
}

void TimerList::eraseId(std::uint64_t id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

void TimerList::step(double dt, std::uint64_t frame, const std::function<bool()>& stillRunning) {
    // Walk by id: callbacks may reshape the vector under us.
    std::vector<std::uint64_t> ids;
    ids.reserve(timers_.size());
    for (const Timer& t : timers_) {
        // A timer stamped with this frame waits for a later one, so even a zero delay does not
        // fire at once.
        if (t.createdFrame < frame) ids.push_back(t.id);
    }
    for (std::uint64_t id : ids) {
        // Asked before the timer advances, so on false the remaining ones do not gain dt either.
        if (!stillRunning()) return;
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.id == id; });
        // An earlier callback in this walk removed the timer.
        if (it == timers_.end()) continue;
        it->elapsed += dt;
        // Delays arrive in float: allow for their rounding, not for a whole frame.
        if (it->elapsed + 1e-6 < it->interval) continue;
        if (it->repeating) {
            const double elapsed = it->elapsed;
            // The overshoot carries over to keep the average rate: interval 0.5 with elapsed 0.6
            // leaves 0.1. A timer fires at most once per step, so 1.6 leaves 1.1 and it fires
            // again on the next step.
            it->elapsed = it->interval > 0 ? elapsed - it->interval : 0.0;
            auto callback = it->repeat;  // copy: the callback may unschedule itself
            callback(static_cast<float>(elapsed));
        } else {
            // Moved out first, because eraseId destroys the timer and invalidates `it`.
            auto callback = std::move(it->once);
            eraseId(id);  // gone before it runs, so it may schedule itself again
            callback();
        }
    }
}

}  // namespace engine
