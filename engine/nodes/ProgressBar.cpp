#include "engine/nodes/ProgressBar.h"

#include <algorithm>

namespace engine {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The shown span on one axis: it grows around the midpoint and slides back inside [0, 1]
// when it would stick out, so a midpoint at an edge grows away from that edge.
void shownSpan(float midpoint, float rate, float fraction, float& from, float& to) {
    const float length = (1 - rate) + rate * fraction;
    from = midpoint - length / 2;
    to = midpoint + length / 2;
    if (from < 0) {
        to -= from;
        from = 0;
    }
    if (to > 1) {
        from -= to - 1;
        to = 1;
    }
    from = clamp01(from);
    to = clamp01(to);
}

}  // namespace

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite) {
    if (!sprite) return nullptr;
    RefPtr<ProgressBar> bar(new ProgressBar());
    bar->setSprite(std::move(sprite));
    return bar;
}

RefPtr<ProgressBar> ProgressBar::create(std::string_view pictureFile) {
    return create(Sprite::create(pictureFile));
}

void ProgressBar::setSprite(RefPtr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->contentSize() : Size{});
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressBar::setBarChangeRate(Vec2 rate) {
    changeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressBar::shownFraction() const {
    const float fraction = percentage_ / 100;
    float x0, x1, y0, y1;
    shownSpan(midpoint_.x, changeRate_.x, fraction, x0, x1);
    shownSpan(midpoint_.y, changeRate_.y, fraction, y0, y1);
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
