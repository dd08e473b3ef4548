#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The node that runs an action owns it; the target
// pointer is valid for as long as the action runs.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // Called when the action starts (or restarts, inside repeats and sequences).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped.
    virtual void stop();

    [[nodiscard]] Node* target() const { return target_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};

// An action with a known length; its progress t runs from 0 to 1.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float duration() const { return duration_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // t in [0, 1].
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    [[nodiscard]] float elapsed() const { return elapsed_; }

private:
    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
