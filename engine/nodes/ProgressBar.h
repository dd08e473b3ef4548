#pragma once

#include <string_view>

#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressTarget.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// A bar that shows part of a picture, growing from its midpoint at its change rate as the
// percentage goes from 0 to 100. Midpoint (0, 0) with change rate (1, 0) fills from the left
// edge to the right; a rate of 0 on an axis keeps that axis whole. The node is centred on its
// position and as big as its picture; the picture itself is not a child.
class ProgressBar : public Node, public ProgressTarget {
public:
    // Null when the sprite is null (a missing picture).
    static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
    static RefPtr<ProgressBar> create(std::string_view pictureFile);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::progressBar; }

    [[nodiscard]] Sprite* sprite() const { return sprite_.get(); }
    void setSprite(RefPtr<Sprite> sprite);

    // Clamped to 0..100.
    void setPercentage(float percent) override;
    [[nodiscard]] float percentage() const override { return percentage_; }
    // Each coordinate clamped to 0..1.
    [[nodiscard]] Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    [[nodiscard]] Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 rate);

    // The part of the picture shown, in fractions of its width and height, origin bottom left.
    [[nodiscard]] Rect shownFraction() const;

protected:
    ProgressBar();

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace engine
