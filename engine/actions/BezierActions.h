#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

// Moves the node along a cubic Bezier curve from its position at the start, with two control
// points and an end point given relative to that start position.
class BezierBy : public FiniteTimeAction {
public:
    static RefPtr<BezierBy> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end)
        : FiniteTimeAction(duration), control1_(control1), control2_(control2), end_(end) {}

    // Relative to from_.
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
    Vec2 from_;
};

// The same curve with its control points and end point given in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end)
        : BezierBy(duration, control1, control2, end),
          absolute1_(control1),
          absolute2_(control2),
          absoluteEnd_(end) {}

    Vec2 absolute1_;
    Vec2 absolute2_;
    Vec2 absoluteEnd_;
};

}  // namespace engine
