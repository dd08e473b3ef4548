/*
 * Carries one touch from its beginning to its end or cancellation. touchBegan() offers it to
 * running owners in priority order and records the ids of those that claim it; later phases reach
 * only those ids, through deliverToClaimers(). Callbacks may change handlers_, so ids are stored
 * and resolved with findHandler() right before each call. Moves, ends and cancellations are
 * ignored unless touchActive_ is set, which touchBegan() does only while enabled.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

void TouchDispatcher::add(Node* owner, const TouchListener& listener) {
    // An owner has at most one handler. Adding again replaces it under a new id, which makes it
    // the latest at its priority and drops any claim held under the old id.
    removeOwner(owner);
    handlers_.push_back({nextId_++, owner, listener});
}

void TouchDispatcher::removeOwner(const Node* owner) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.owner == owner; });
}

const TouchDispatcher::Handler* TouchDispatcher::findHandler(std::uint64_t id) const {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.id == id; });
    // The pointer leads into handlers_, so it is good only until that vector next changes.
    return it == handlers_.end() ? nullptr : &*it;
}

void TouchDispatcher::touchBegan(Vec2 location) {
    claimers_.clear();
    touchActive_ = enabled_;
    if (!enabled_) return;
    touch_ = {location, location, location};

    // Lower priority first; at equal priority the later registration (higher id) first.
    std::vector<std::pair<int, std::uint64_t>> order;
    order.reserve(handlers_.size());
    for (const Handler& h : handlers_)
        order.emplace_back(h.listener.priority, h.id);
    // With priorities 0, 0 and -128 registered as ids 1, 2 and 3, the order served is 3, 2, 1.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second > b.second;
    });

    for (const auto& [priority, id] : order) {
        const Handler* h = findHandler(id);
        if (!h || !h->owner->isRunning() || !h->listener.began) continue;
        // Keep the node alive through its own callback, and call a copy of the listener,
        // since the callback may remove the handler or the node.
        RefPtr<Node> keep(h->owner);
        const TouchListener listener = h->listener;
        if (!listener.began(touch_)) continue;
        claimers_.push_back(id);
        if (listener.swallows) break;
    }
}

void TouchDispatcher::deliverToClaimers(void (*pick)(const TouchListener&, const Touch&)) {
    // A callback that disables the dispatcher clears claimers_ through touchCancelled(), so the
    // loop runs over a copy.
    const std::vector<std::uint64_t> claimers = claimers_;
    for (std::uint64_t id : claimers) {
        const Handler* h = findHandler(id);
        if (!h) continue;
        RefPtr<Node> keep(h->owner);
        const TouchListener listener = h->listener;
        pick(listener, touch_);
    }
}

void TouchDispatcher::touchMoved(Vec2 location) {
    if (!touchActive_) return;
    // The old location must be saved before the next line overwrites it.
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    deliverToClaimers([](const TouchListener& l, const Touch& t) {
        if (l.moved) l.moved(t);
    });
}

void TouchDispatcher::touchEnded(Vec2 location) {
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    deliverToClaimers([](const TouchListener& l, const Touch& t) {
        if (l.ended) l.ended(t);
    });
    claimers_.clear();
    touchActive_ = false;
}

void TouchDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Its claimers belong to the scene being left: its end must not press their buttons.
    if (!enabled) touchCancelled();
}

void TouchDispatcher::touchCancelled() {
    if (!touchActive_) return;
    // touch_ is not updated here, so listeners receive the last known location.
    deliverToClaimers([](const TouchListener& l, const Touch& t) {
        if (l.cancelled) l.cancelled(t);
    });
    claimers_.clear();
    touchActive_ = false;
}

}  // namespace engine
