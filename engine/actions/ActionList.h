#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// The running actions of one node. Actions started while the list is stepped begin on the
// next frame; an action that stops or removes its node ends the walk safely.
class ActionList {
public:
    Action* add(RefPtr<Action> action, Node* target, std::uint64_t frame);
    void stop(Action* action);
    void stopAll();
    [[nodiscard]] Action* findByTag(int tag) const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    void step(float dt, std::uint64_t frame, const std::function<bool()>& stillRunning);

private:
    struct Entry {
        RefPtr<Action> action;
        std::uint64_t startFrame;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
