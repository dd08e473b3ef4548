#pragma once

#include <functional>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// An action of no duration: it does its one thing on its first step (or in its place within a
// sequence), once each time it is started.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) final;

protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

// Calls a function. The function may stop its node's actions or remove the node. Capture the
// node by plain pointer or WeakRef, never by RefPtr: the node owns the action, so an owning
// capture would keep both alive for ever.
class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);

protected:
    void fire() override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
};

// Removes its node from the parent with clean-up: the node's actions and timers stop, so
// nothing after this in a sequence runs. The node itself is freed at the end of the frame.
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create();

protected:
    void fire() override;

private:
    RemoveSelf() = default;
};

class Show : public InstantAction {
public:
    static RefPtr<Show> create();

protected:
    void fire() override;

private:
    Show() = default;
};

class Hide : public InstantAction {
public:
    static RefPtr<Hide> create();

protected:
    void fire() override;

private:
    Hide() = default;
};

class ToggleVisibility : public InstantAction {
public:
    static RefPtr<ToggleVisibility> create();

protected:
    void fire() override;

private:
    ToggleVisibility() = default;
};

// Puts the node at a position at once.
class Place : public InstantAction {
public:
    static RefPtr<Place> create(Vec2 position);

protected:
    void fire() override;

private:
    explicit Place(Vec2 position) : position_(position) {}

    Vec2 position_;
};

}  // namespace engine
