/*
 * Places the node at its start position plus a curve offset. The start position is recorded on
 * each start, and BezierTo turns its absolute points into offsets from it, so both share one
 * update.
 */
#include "engine/actions/BezierActions.h"

#include "engine/nodes/Node.h"

namespace engine {
namespace {

// B(t) = (1-t)^3 P0 + 3 (1-t)^2 t P1 + 3 (1-t) t^2 P2 + t^3 P3, with P0 at the origin.
Vec2 cubic(Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1.0f - t;
    return p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

RefPtr<BezierBy> BezierBy::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return RefPtr<BezierBy>(new BezierBy(duration, control1, control2, end));
}

void BezierBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->position();
}

void BezierBy::update(float t) {
    target_->setPosition(from_ + cubic(control1_, control2_, end_, t));
}

RefPtr<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return RefPtr<BezierTo>(new BezierTo(duration, control1, control2, end));
}

void BezierTo::startWithTarget(Node* target) {
    // The base call must come first because it sets from_. Starting at (100, 50), an absolute end
    // of (300, 50) becomes (200, 0).
    BezierBy::startWithTarget(target);
    control1_ = absolute1_ - from_;
    control2_ = absolute2_ - from_;
    end_ = absoluteEnd_ - from_;
}

}  // namespace engine
