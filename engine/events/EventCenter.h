#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named events without payload. `post` runs every handler subscribed to the name,
// synchronously, in order of subscription. An owner subscribes to a name at most once.
// Handlers may subscribe, unsubscribe or destroy owners during a post: a handler removed
// before its turn is not called, one added during the post waits for the next post.
class EventCenter {
public:
    void subscribe(const void* owner, std::string name, std::function<void()> handler);
    void unsubscribe(const void* owner, std::string_view name);
    void unsubscribeAll(const void* owner);
    void post(std::string_view name);

    [[nodiscard]] bool isSubscribed(const void* owner, std::string_view name) const;
    [[nodiscard]] std::size_t subscriberCount(std::string_view name) const;

private:
    struct Subscription {
        std::uint64_t id;
        const void* owner;
        std::string name;
        std::function<void()> handler;
    };
    void removeWhere(const std::function<bool(const Subscription&)>& match);

    std::vector<Subscription> subscriptions_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
