/*
 * Keeps subscriptions in one vector in order of arrival, each with its own id. post() first
 * collects the ids that match the name, then looks each one up again just before calling it, so
 * handlers can change the vector in between. Both unsubscribe methods go through removeWhere(),
 * which preserves the order of the rest. Owners are only compared by address, never dereferenced.
 */
#include "engine/events/EventCenter.h"

#include <algorithm>
#include <iterator>

namespace engine {

void EventCenter::subscribe(const void* owner, std::string name, std::function<void()> handler) {
    // A repeated subscription is ignored: the first handler stays and the new one is dropped.
    if (isSubscribed(owner, name)) return;
    subscriptions_.push_back({nextId_++, owner, std::move(name), std::move(handler)});
}

void EventCenter::unsubscribe(const void* owner, std::string_view name) {
    removeWhere([&](const Subscription& s) { return s.owner == owner && s.name == name; });
}

void EventCenter::unsubscribeAll(const void* owner) {
    removeWhere([&](const Subscription& s) { return s.owner == owner; });
}

void EventCenter::removeWhere(const std::function<bool(const Subscription&)>& match) {
    // A handler may hold the last handle of another subscriber, whose destructor unsubscribes
    // from this same list: the removed handlers are freed only once the list is whole again.
    auto firstRemoved = std::stable_partition(subscriptions_.begin(), subscriptions_.end(),
                                              [&](const Subscription& s) { return !match(s); });
    // The handlers move into this local, which is destroyed on return, after erase() has finished.
    std::vector<Subscription> removed(std::make_move_iterator(firstRemoved),
                                      std::make_move_iterator(subscriptions_.end()));
    subscriptions_.erase(firstRemoved, subscriptions_.end());
}

bool EventCenter::isSubscribed(const void* owner, std::string_view name) const {
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [&](const Subscription& s) { return s.owner == owner && s.name == name; });
}

std::size_t EventCenter::subscriberCount(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [&](const Subscription& s) { return s.name == name; }));
}

void EventCenter::post(std::string_view name) {
    std::vector<std::uint64_t> ids;
    for (const Subscription& s : subscriptions_) {
        if (s.name == name) ids.push_back(s.id);
    }
    // Ids are used rather than iterators or indices, since a handler that subscribes may
    // reallocate the vector and one that unsubscribes shifts its entries.
    for (std::uint64_t id : ids) {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [&](const Subscription& s) { return s.id == id; });
        // The id is gone when an earlier handler in this post removed it.
        if (it == subscriptions_.end()) continue;
        auto handler = it->handler;  // copy: the handler may remove its own subscription
        handler();
    }
}

}  // namespace engine
