#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The timers of one node. Keys name the operation a timer runs, so asking again for a pending
// one-shot is recognised. Callbacks may add or remove timers (their own included) while the
// list is being stepped.
class TimerList {
public:
    void scheduleOnce(std::string key, std::function<void()> callback, float delay,
                      std::uint64_t frame);
    void schedule(std::string key, std::function<void(float)> callback, float interval,
                  std::uint64_t frame);
    void unschedule(std::string_view key);
    [[nodiscard]] bool contains(std::string_view key) const;
    void clear();
    [[nodiscard]] bool empty() const { return timers_.empty(); }

    // Advances every timer that existed before `frame` began by dt and fires those that are
    // due. `stillRunning` is asked before each callback, so a node removed by one of its own
    // timers fires no more.
    // Time is kept in double: a 4 s timer is due after 240 frames of 1/60 s, not 241.
    void step(double dt, std::uint64_t frame, const std::function<bool()>& stillRunning);

private:
    struct Timer {
        std::uint64_t id;
        std::string key;
        bool repeating;
        double interval;
        double elapsed;
        std::uint64_t createdFrame;
        std::function<void()> once;
        std::function<void(float)> repeat;
    };
    Timer* find(std::string_view key);
    void eraseId(std::uint64_t id);

    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
