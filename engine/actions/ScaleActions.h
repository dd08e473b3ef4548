#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales the node to the given horizontal and vertical factors.
class ScaleTo : public FiniteTimeAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : FiniteTimeAction(duration), toX_(scaleX), toY_(scaleY) {}

    float toX_;
    float toY_;
    float fromX_ = 1;
    float fromY_ = 1;
};

// Multiplies the node's scale, as it was when the action started, by the given factors: a
// scale to those products.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}

    float factorX_;
    float factorY_;
};

}  // namespace engine
