/*
 * Keeps running actions as counted references, stamped with the frame they were added in. Stepping
 * walks a snapshot, so actions may change the list while it is being walked.
 */
#include "engine/actions/ActionList.h"

#include <algorithm>

namespace engine {

Action* ActionList::add(RefPtr<Action> action, Node* target, std::uint64_t frame) {
    if (!action) return nullptr;
    Action* raw = action.get();
    action->startWithTarget(target);
    entries_.push_back({std::move(action), frame});
    return raw;
}

void ActionList::stop(Action* action) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.action.get() == action; });
    if (it == entries_.end()) return;
    // Holds a reference so that the action outlives its erased entry until stop() returns.
    RefPtr<Action> keep = it->action;
    entries_.erase(it);
    keep->stop();
}

void ActionList::stopAll() {
    // The list is emptied first, so a stop() that reaches back into it finds none of these
    // entries.
    std::vector<Entry> stopped;
    stopped.swap(entries_);
    for (Entry& e : stopped)
        e.action->stop();
}

Action* ActionList::findByTag(int tag) const {
    for (const Entry& e : entries_) {
        if (e.action->tag() == tag) return e.action.get();
    }
    return nullptr;
}

void ActionList::step(float dt, std::uint64_t frame, const std::function<bool()>& stillRunning) {
    std::vector<RefPtr<Action>> due;
    due.reserve(entries_.size());
    for (const Entry& e : entries_) {
        if (e.startFrame < frame) due.push_back(e.action);
    }
    for (RefPtr<Action>& action : due) {
        if (!stillRunning()) return;
        // An action earlier in this pass may have stopped this one, which must then not be
        // stepped.
        const bool present = std::any_of(entries_.begin(), entries_.end(),
                                         [&](const Entry& e) { return e.action == action; });
        if (!present) continue;
        action->step(dt);
        if (action->isDone()) stop(action.get());
    }
}

}  // namespace engine
