#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// Moves the node's position in a straight line to a point.
class MoveTo : public FiniteTimeAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 to) : FiniteTimeAction(duration), to_(to) {}

    Vec2 to_;
    Vec2 from_;
};

// Moves the node's position by an offset from where it was when the action started.
class MoveBy : public FiniteTimeAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Vec2 offset) : FiniteTimeAction(duration), offset_(offset) {}

    Vec2 offset_;
    Vec2 from_;
};

}  // namespace engine
