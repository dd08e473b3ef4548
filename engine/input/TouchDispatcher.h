#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/TouchListener.h"

namespace engine {

class Node;

// Routes the single touch to the nodes' listeners (see TouchListener for the order).
// Handlers may be added or removed, and their nodes destroyed, while a touch is dispatched.
class TouchDispatcher {
public:
    void add(Node* owner, const TouchListener& listener);
    void removeOwner(const Node* owner);

    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();

    // While disabled (during scene transitions) touches are dropped; a touch held when the
    // dispatcher is disabled is cancelled.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] std::size_t handlerCount() const { return handlers_.size(); }

private:
    struct Handler {
        std::uint64_t id;
        Node* owner;
        TouchListener listener;
    };
    const Handler* findHandler(std::uint64_t id) const;
    void deliverToClaimers(void (*pick)(const TouchListener&, const Touch&));

    std::vector<Handler> handlers_;
    std::vector<std::uint64_t> claimers_;
    Touch touch_;
    bool touchActive_ = false;
    bool enabled_ = true;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
